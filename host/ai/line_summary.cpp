/*
 * Reads one stream payload with a SAX handler that keeps a stack of the open arrays and objects
 * and knows which place of the chunk each one is. Each value, scalar or container, passes through
 * begin(), which tells where it belongs and clears what an earlier duplicate left there; string()
 * then stores the three texts. Flags for tool calls and usage are kept during the pass and joined
 * in finish().
 */
#include "host/ai/line_summary.hpp"

#include "zorvi/engine/json_reading.hpp"

#include <nlohmann/json.hpp>
#include <vector>

namespace zorvi::host::ai {
namespace {

using Json = nlohmann::json;

// The places in a chunk that the readers look at.
enum class Place {
    Other,
    Root,         // the chunk object
    Choices,      // root.choices
    FirstChoice,  // root.choices[0]
    Delta,        // root.choices[0].delta
    ToolCalls,    // root.choices[0].delta.tool_calls
    FinishReason, // root.choices[0].finish_reason
    Reasoning,    // root.choices[0].delta.reasoning_content
    Content,      // root.choices[0].delta.content
    Usage,        // root.usage
};

// One open container. The stack of them is the path to the current value: inside
// `{"choices":[{"delta":{` it holds Root, Choices, FirstChoice and Delta.
struct Frame {
    Place place; // of the array or object itself
    bool array;
    std::size_t values; // arrays: elements begun so far
    Place next;         // objects: where the value of the last key goes
};

class Summarizer {
public:
    bool null() {
        // begin() has just set usage_ for this key, so a null takes it back: `"usage":null` needs
        // no whole value, `"usage":{}` does.
        if (begin() == Place::Usage) usage_ = false;
        return true;
    }
    bool boolean(bool) { return value(); }
    bool number_integer(Json::number_integer_t) { return value(); }
    bool number_unsigned(Json::number_unsigned_t) { return value(); }
    bool number_float(Json::number_float_t, const std::string&) { return value(); }
    bool binary(Json::binary_t&) { return value(); }
    bool string(std::string& text) {
        switch (begin()) {
        case Place::FinishReason:
            summary_.finishReason = text;
            break;
        case Place::Reasoning:
            summary_.reasoning = text;
            break;
        case Place::Content:
            summary_.content = text;
            break;
        default:
            break;
        }
        return true;
    }

    bool start_object(std::size_t) {
        // begin() is evaluated before the push, so it still sees the parent on top of the stack.
        stack_.push_back({begin(), false, 0, Place::Other});
        return true;
    }
    bool key(std::string& name) {
        Frame& object = stack_.back();
        // Only remembers the place; the value that follows picks it up in begin().
        object.next = placeOfMember(object.place, name);
        return true;
    }
    bool end_object() {
        stack_.pop_back();
        return true;
    }
    bool start_array(std::size_t) {
        stack_.push_back({begin(), true, 0, Place::Other});
        return true;
    }
    bool end_array() {
        stack_.pop_back();
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) {
        return false;
    }

    LineSummary finish() && {
        summary_.needsValue = toolCalls_ || usage_;
        return std::move(summary_);
    }

private:
    // Members of an Other object are Other too, so a `content` under choices[0].message or in
    // choices[1] is never taken for the delta's.
    static Place placeOfMember(Place object, std::string_view name) {
        switch (object) {
        case Place::Root:
            if (name == "choices") return Place::Choices;
            if (name == "usage") return Place::Usage;
            break;
        case Place::FirstChoice:
            if (name == "finish_reason") return Place::FinishReason;
            if (name == "delta") return Place::Delta;
            break;
        case Place::Delta:
            if (name == "tool_calls") return Place::ToolCalls;
            if (name == "reasoning_content") return Place::Reasoning;
            if (name == "content") return Place::Content;
            break;
        default:
            break;
        }
        return Place::Other;
    }

    bool value() {
        begin();
        return true;
    }

    // Where the value that begins now goes. A later value for the same key
    // replaces what an earlier one left, as in a parsed value.
    Place begin() {
        // A top-level array is Root as well, but its elements come out as Other, so it leaves the
        // summary empty.
        if (stack_.empty()) return Place::Root;
        Frame& parent = stack_.back();
        if (parent.array) {
            // In `"choices":[a,b]` a gets index 0 and becomes FirstChoice, b gets index 1 and
            // becomes Other. An element of tool_calls sets the flag whatever its type; an empty
            // list leaves it unset.
            const std::size_t index = parent.values++;
            if (parent.place == Place::ToolCalls) toolCalls_ = true;
            return parent.place == Place::Choices && index == 0 ? Place::FirstChoice : Place::Other;
        }
        const Place place = parent.next;
        // A repeated key drops all that its earlier value held, hence the fallthroughs: a second
        // `choices` clears the finish reason, both texts and the tool-call flag, a second `delta`
        // all of these but the finish reason. With `"content":"a","content":null` no content
        // remains.
        switch (place) {
        case Place::Choices:
            summary_.finishReason.reset();
            [[fallthrough]];
        case Place::Delta:
            summary_.reasoning.reset();
            summary_.content.reset();
            [[fallthrough]];
        case Place::ToolCalls:
            toolCalls_ = false;
            break;
        case Place::FinishReason:
            summary_.finishReason.reset();
            break;
        case Place::Reasoning:
            summary_.reasoning.reset();
            break;
        case Place::Content:
            summary_.content.reset();
            break;
        case Place::Usage:
            usage_ = true;
            break;
        default:
            break;
        }
        return place;
    }

    LineSummary summary_;
    bool toolCalls_ = false;
    bool usage_ = false;
    std::vector<Frame> stack_;
};

} // namespace

std::optional<LineSummary> summarize_line(std::string_view payload) {
    if (engine::json_text_refusal(payload)) return std::nullopt;
    Summarizer summarizer;
    if (!Json::sax_parse(payload.begin(), payload.end(), &summarizer)) return std::nullopt;
    return std::move(summarizer).finish();
}

} // namespace zorvi::host::ai
