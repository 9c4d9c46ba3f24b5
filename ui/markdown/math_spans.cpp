#include "ui/markdown/math_spans.hpp"

#include "ui/markdown/code_lines.hpp"
#include "ui/text/utf8.hpp"

#include <algorithm>
#include <cctype>

namespace zorvi::ui::markdown {
namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::string trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return std::string(text);
}

// The text's lines, and for each where the run of prose it belongs to ends:
// at the next blank line or code block line, which no formula or code span
// can cross.
class Lines {
public:
    explicit Lines(std::string_view text)
        : starts_(lineStarts(text))
        , code_(codeBlockLines(text, starts_.size()))
        , proseEnd_(starts_.size() + 1, text.size()) {
        for (std::size_t line = starts_.size(); line-- > 0;) {
            const std::size_t end = line + 1 < starts_.size() ? starts_[line + 1] : text.size();
            const bool blank =
                text.substr(starts_[line], end - starts_[line]).find_first_not_of(" \t\r\n") ==
                std::string_view::npos;
            proseEnd_[line] = blank || code_[line] ? starts_[line] : proseEnd_[line + 1];
        }
    }

    std::size_t lineOf(std::size_t offset) const {
        return static_cast<std::size_t>(std::upper_bound(starts_.begin(), starts_.end(), offset) -
                                        starts_.begin()) -
               1;
    }
    bool isCode(std::size_t line) const { return code_[line]; }
    std::size_t nextLineStart(std::size_t line, std::size_t textEnd) const {
        return line + 1 < starts_.size() ? starts_[line + 1] : textEnd;
    }
    // Where the prose around `offset` ends.
    std::size_t proseEnd(std::size_t offset) const { return proseEnd_[lineOf(offset) + 1]; }

private:
    std::vector<std::size_t> starts_;
    std::vector<bool> code_;
    std::vector<std::size_t> proseEnd_; // by line, from that line on
};

class Scanner {
public:
    explicit Scanner(std::string_view text)
        : text_(text)
        , lines_(text) {}

    std::vector<MathSpan> scan() {
        while (pos_ < text_.size()) {
            if (atLineStart() && lines_.isCode(lines_.lineOf(pos_))) {
                pos_ = lines_.nextLineStart(lines_.lineOf(pos_), text_.size());
                continue;
            }
            if (atBareLink()) {
                skipBareLink();
                continue;
            }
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
    bool atLineStart() const {
        if (pos_ == 0) return true;
        const char before = text_[pos_ - 1];
        return before == '\n' || (before == '\r' && text_[pos_] != '\n');
    }

    // An address written out (https://…, www.…) becomes a link of its own, up
    // to the next blank or "<", where the preceding character allows one; its
    // dollars are part of the address, not formulas.
    bool atBareLink() const {
        if (pos_ > 0) {
            const char before = text_[pos_ - 1];
            if (!isBlank(before) && before != '*' && before != '_' && before != '~' &&
                before != '(')
                return false;
        }
        const std::string_view rest = text_.substr(pos_);
        return rest.starts_with("http://") || rest.starts_with("https://") ||
               rest.starts_with("www.");
    }

    void skipBareLink() {
        while (pos_ < text_.size() && !isBlank(text_[pos_]) && text_[pos_] != '<') ++pos_;
    }

    // A run of n backticks closes at the next run of exactly n in the same
    // paragraph; without one the backticks are plain text.
    void skipCodeSpan() {
        std::size_t run = 0;
        while (pos_ + run < text_.size() && text_[pos_ + run] == '`') ++run;
        const std::size_t limit = lines_.proseEnd(pos_);
        std::size_t at = pos_ + run;
        while ((at = text_.find('`', at)) < limit) {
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
        const std::size_t limit = lines_.proseEnd(pos_);
        for (std::size_t at = bodyStart; at < limit; ++at) {
            if (text_[at] == '\\') {
                ++at;
                continue;
            }
            if (text_[at] != '$') continue;
            const std::string_view body = text_.substr(bodyStart, at - bodyStart);
            if (display) {
                if (at + 1 >= limit || text_[at + 1] != '$') break;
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
    Lines lines_;
    std::size_t pos_ = 0;
    std::vector<MathSpan> spans_;
};

} // namespace

std::vector<MathSpan> findMathSpans(std::string_view markdown) {
    // Without a dollar there is nothing to find, and no block parse to pay for.
    if (markdown.find('$') == std::string_view::npos) return {};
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
