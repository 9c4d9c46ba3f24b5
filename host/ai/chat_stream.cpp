/*
 * Turns response bytes into chat events. feed decodes a chunk, cuts complete lines and passes them
 * to handleLine, which emits text or usage at once but stores tool call pieces and the finish
 * reason in members. Those come out in end, reached by the [DONE] line or by finish, so tool calls
 * precede the done event. Leaving Reading is final: an end or an overlong line stops the loop, and
 * later calls give an empty list.
 */
#include "host/ai/chat_stream.hpp"

#include "host/ai/line_summary.hpp"
#include "host/ai/utf8_drain.hpp"

namespace zorvi::host::ai {
namespace {

std::string_view trim(std::string_view text) {
    constexpr std::string_view space = " \t\r\n\v\f";
    const std::size_t first = text.find_first_not_of(space);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

// Null for a non-object as well as for a missing key, so lookups can be chained on unexpected JSON
// without throwing. The pointer leads into object and must not outlive it.
const Json* member(const Json& object, const char* key) {
    if (!object.is_object()) return nullptr;
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

const Json* nonEmptyList(const Json* value) {
    return value && value->is_array() && !value->empty() ? value : nullptr;
}

// Token counts: a non-negative integer, else nothing.
std::optional<std::uint64_t> count(const Json* value) {
    if (!value) return std::nullopt;
    if (value->is_number_unsigned()) return value->get<std::uint64_t>();
    if (value->is_number_integer() && value->get<std::int64_t>() >= 0)
        return static_cast<std::uint64_t>(value->get<std::int64_t>());
    return std::nullopt;
}

const std::string* nonEmptyString(const Json* value) {
    return value && value->is_string() && !value->get_ref<const std::string&>().empty()
               ? &value->get_ref<const std::string&>()
               : nullptr;
}

// prompt_cache_hit_tokens wins when it is a valid count, even 0; otherwise cached_tokens from the
// details is used, and failing that 0.
Json usageEvent(const Json& usage) {
    const Json* details = member(usage, "prompt_tokens_details");
    const std::uint64_t cached =
        count(member(usage, "prompt_cache_hit_tokens"))
            .value_or(count(details ? member(*details, "cached_tokens") : nullptr).value_or(0));
    return event::usage(count(member(usage, "prompt_tokens")).value_or(0),
                        count(member(usage, "completion_tokens")).value_or(0), cached);
}

} // namespace

std::vector<Json> ChatStream::feed(std::string_view bytes) {
    std::vector<Json> events;
    if (state_ != State::Reading) return events;
    drain_utf8(pendingBytes_, bytes, text_);
    // Lines are cut from `start`; the text before `scanned_` was searched by
    // earlier chunks already, so a long line arriving in small pieces stays linear.
    std::size_t start = 0;
    while (state_ == State::Reading) {
        const std::size_t feed = text_.find('\n', scanned_);
        if (feed == std::string::npos) {
            scanned_ = text_.size();
            // Checked before a line feed arrives, so an endless line cannot pile up in text_.
            if (text_.size() - start > kMaxLineBytes) abort(events);
            break;
        }
        const std::string_view line = std::string_view(text_).substr(start, feed - start);
        start = scanned_ = feed + 1;
        if (line.size() > kMaxLineBytes) {
            abort(events);
            break;
        }
        handleLine(trim(line), events);
    }
    // Erasing once after the loop avoids moving the tail for each line, and scanned_ must shift
    // with it. With "data: a", a line feed and "data" in text_, start is 8 and scanned_ 12; what
    // stays is "data" with scanned_ 4.
    text_.erase(0, start);
    scanned_ -= std::min(scanned_, start);
    return events;
}

std::vector<Json> ChatStream::finish() {
    std::vector<Json> events;
    if (state_ == State::Reading) end(events);
    return events;
}

void ChatStream::handleLine(std::string_view line, std::vector<Json>& events) {
    if (line.size() < 5 || !line.starts_with("data:")) return;
    const std::string_view payload = trim(line.substr(5));
    if (payload == "[DONE]") {
        end(events);
        return;
    }
    // Most lines carry a piece of text: read those without building a value.
    // A line that passes is also known not to nest too deeply to build one.
    const std::optional<LineSummary> summary = summarize_line(payload);
    if (!summary) return;
    if (!summary->needsValue) {
        // The reason is kept until end; later lines without one do not clear it.
        if (summary->finishReason) finishReason_ = summary->finishReason;
        if (summary->reasoning && !summary->reasoning->empty())
            events.push_back(event::reasoning(*summary->reasoning));
        else if (summary->content && !summary->content->empty())
            events.push_back(event::delta(*summary->content));
        return;
    }
    const Json chunk = Json::parse(payload, nullptr, false);
    if (chunk.is_discarded()) return;

    const Json* choices = nonEmptyList(member(chunk, "choices"));
    const Json* choice = choices ? &(*choices)[0] : nullptr;
    if (choice) {
        const Json* finish = member(*choice, "finish_reason");
        if (finish && finish->is_string()) finishReason_ = finish->get<std::string>();
    }
    const Json* delta = choice ? member(*choice, "delta") : nullptr;
    // An empty tool_calls list counts as absent, so such a line can still give usage or text; a
    // non-empty one takes the whole line.
    if (const Json* calls = nonEmptyList(delta ? member(*delta, "tool_calls") : nullptr)) {
        addToolCallDeltas(*calls);
        return;
    }
    // Tested before the check for a missing delta, because a usage line may come with an empty
    // choices list. A null usage falls through to the text.
    if (const Json* usage = member(chunk, "usage"); usage && !usage->is_null()) {
        events.push_back(usageEvent(*usage));
        return;
    }
    if (!delta) return;
    if (const std::string* text = nonEmptyString(member(*delta, "reasoning_content")))
        events.push_back(event::reasoning(*text));
    else if (const std::string* content = nonEmptyString(member(*delta, "content")))
        events.push_back(event::delta(*content));
}

void ChatStream::addToolCallDeltas(const Json& deltas) {
    for (const Json& delta : deltas) {
        const std::size_t index = count(member(delta, "index")).value_or(0);
        // Pieces of one call share an index, with 0 assumed when it is missing or invalid. id and
        // name are replaced, arguments appended: the pieces {"a": and 1} make {"a":1}.
        ToolCall& call = toolCalls_[index];
        if (const Json* id = member(delta, "id"); id && id->is_string())
            call.id = id->get<std::string>();
        const Json* function = member(delta, "function");
        if (!function) continue;
        if (const Json* name = member(*function, "name"); name && name->is_string())
            call.name = name->get<std::string>();
        if (const Json* arguments = member(*function, "arguments");
            arguments && arguments->is_string())
            call.arguments += arguments->get_ref<const std::string&>();
    }
}

void ChatStream::abort(std::vector<Json>& events) {
    events.push_back(event::error(std::string(kLineTooLong)));
    state_ = State::Aborted;
}

void ChatStream::end(std::vector<Json>& events) {
    if (!toolCalls_.empty()) {
        std::vector<ToolCall> calls;
        // The map yields the calls in index order, whatever order their pieces came in.
        for (auto& [index, call] : toolCalls_) calls.push_back(std::move(call));
        toolCalls_.clear();
        events.push_back(event::toolCalls(calls));
    }
    events.push_back(event::done(finishReason_));
    // Makes a later finish give nothing, so done is sent once.
    state_ = State::Done;
}

} // namespace zorvi::host::ai
