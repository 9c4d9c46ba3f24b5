#include "ui/markdown/math_spans.hpp"

#include "ui/text/utf8.hpp"

#include <cctype>

namespace zorvi::ui::markdown {
namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::size_t lineEnd(std::string_view text, std::size_t at) {
    const std::size_t end = text.find('\n', at);
    return end == std::string_view::npos ? text.size() : end;
}

// A fence opens a code block: three or more backticks or tildes after at most
// three spaces. Returns its character and length, or 0.
std::pair<char, std::size_t> fenceAt(std::string_view text, std::size_t lineStart) {
    std::size_t at = lineStart;
    while (at < text.size() && at - lineStart < 3 && text[at] == ' ') ++at;
    if (at >= text.size() || (text[at] != '`' && text[at] != '~')) return {0, 0};
    const char fence = text[at];
    std::size_t run = 0;
    while (at + run < text.size() && text[at + run] == fence) ++run;
    return run >= 3 ? std::pair{fence, run} : std::pair{char{0}, std::size_t{0}};
}

// A blank line inside a formula ends the paragraph, so the formula too.
bool crossesBlankLine(std::string_view text) {
    std::size_t at = 0;
    while ((at = text.find('\n', at)) != std::string_view::npos) {
        ++at;
        std::size_t next = at;
        while (next < text.size() && (text[next] == ' ' || text[next] == '\t')) ++next;
        if (next < text.size() && text[next] == '\n') return true;
    }
    return false;
}

std::string trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return std::string(text);
}

class Scanner {
public:
    explicit Scanner(std::string_view text)
        : text_(text) {}

    std::vector<MathSpan> scan() {
        while (pos_ < text_.size()) {
            if (atLineStart() && skipFencedBlock()) continue;
            const char c = text_[pos_];
            if (c == '\\') {
                pos_ += 2;
            } else if (c == '`') {
                skipCodeSpan();
            } else if (c == '$') {
                formula();
            } else {
                ++pos_;
            }
        }
        return std::move(spans_);
    }

private:
    bool atLineStart() const { return pos_ == 0 || text_[pos_ - 1] == '\n'; }

    bool skipFencedBlock() {
        const auto [fence, length] = fenceAt(text_, pos_);
        if (!fence) return false;
        std::size_t line = lineEnd(text_, pos_);
        while (line < text_.size()) {
            const std::size_t start = line + 1;
            const auto [closing, closingLength] = fenceAt(text_, start);
            line = lineEnd(text_, start);
            if (closing == fence && closingLength >= length) break;
        }
        pos_ = std::min(line + 1, text_.size());
        return true;
    }

    // A run of n backticks closes at the next run of exactly n; without one
    // the backticks are plain text.
    void skipCodeSpan() {
        std::size_t run = 0;
        while (pos_ + run < text_.size() && text_[pos_ + run] == '`') ++run;
        std::size_t at = pos_ + run;
        while ((at = text_.find('`', at)) != std::string_view::npos) {
            std::size_t closing = 0;
            while (at + closing < text_.size() && text_[at + closing] == '`') ++closing;
            if (closing == run) {
                pos_ = at + closing;
                return;
            }
            at += closing;
        }
        pos_ += run;
    }

    void formula() {
        const bool display = pos_ + 1 < text_.size() && text_[pos_ + 1] == '$';
        const std::size_t open = display ? 2 : 1;
        const std::size_t bodyStart = pos_ + open;
        if (!display && (bodyStart >= text_.size() || isBlank(text_[bodyStart]))) {
            ++pos_;
            return;
        }
        for (std::size_t at = bodyStart; at < text_.size(); ++at) {
            if (text_[at] == '\\') {
                ++at;
                continue;
            }
            if (text_[at] != '$') continue;
            const std::string_view body = text_.substr(bodyStart, at - bodyStart);
            if (crossesBlankLine(body)) break;
            if (display) {
                if (at + 1 >= text_.size() || text_[at + 1] != '$') break;
                if (trimmed(body).empty()) break;
                accept(at + 2, trimmed(body), true);
                return;
            }
            // Only the first dollar may close an inline formula.
            const bool closes =
                !body.empty() && !isBlank(text_[at - 1]) &&
                !(at + 1 < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at + 1])));
            if (closes) {
                accept(at + 1, std::string(body), false);
                return;
            }
            break;
        }
        pos_ += open;
    }

    void accept(std::size_t end, std::string tex, bool display) {
        spans_.push_back({pos_, end, std::move(tex), display});
        pos_ = end;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    std::vector<MathSpan> spans_;
};

} // namespace

std::vector<MathSpan> findMathSpans(std::string_view markdown) {
    return Scanner(markdown).scan();
}

std::string mathToken(std::size_t index, bool display) {
    std::string token;
    appendUtf8(token, display ? displayTokenStart : inlineTokenStart);
    token += std::to_string(index);
    appendUtf8(token, tokenEnd);
    return token;
}

MathExtraction extractMath(std::string_view markdown) {
    MathExtraction out;
    out.formulas = findMathSpans(markdown);
    std::size_t copied = 0;
    for (std::size_t i = 0; i < out.formulas.size(); ++i) {
        const MathSpan& span = out.formulas[i];
        out.markdown.append(markdown.substr(copied, span.begin - copied));
        out.markdown += mathToken(i, span.display);
        copied = span.end;
    }
    out.markdown.append(markdown.substr(copied));
    return out;
}

} // namespace zorvi::ui::markdown
