/*
 * Cleans text runs in one pass, carrying the white-space state across run borders. The result has
 * one run for each input run, even if it ends up empty, so the subscript flags keep their places.
 */
#include "ui/drawing/drawn_text.hpp"

#include "ui/text/utf8.hpp"
#include "ui/text/xml_text.hpp"

namespace zorvi::ui::draw {

std::vector<TextRun> drawnRuns(const std::vector<TextRun>& runs) {
    std::vector<TextRun> drawn;
    drawn.reserve(runs.size());
    // The run where a space waits for a visible character; a space that
    // none follows is trailing and never written.
    constexpr std::size_t none = std::size_t(-1);
    std::size_t pendingSpace = none;
    bool started = false;
    for (const TextRun& run : runs) {
        drawn.push_back({{}, run.subscript});
        std::string& out = drawn.back().text;
        out.reserve(run.text.size());
        for (std::size_t at = 0; at < run.text.size();) {
            const Utf8Step step = decodeUtf8At(run.text, at);
            // A malformed byte advances by one, so the loop always ends, and is drawn as U+FFFD.
            const std::size_t length = step.length ? step.length : 1;
            const char32_t cp = step.length ? step.cp : 0xFFFD;
            at += length;
            if (cp == '\n' || cp == '\r') continue;
            if (cp == ' ' || cp == '\t') {
                if (started && pendingSpace == none) pendingSpace = drawn.size() - 1;
                continue;
            }
            if (!allowedInXml(cp)) continue;
            // The space goes to the run where it was first seen: "a " followed by " b" gives "a "
            // and "b".
            if (pendingSpace != none) drawn[pendingSpace].text += ' ';
            pendingSpace = none;
            started = true;
            if (step.length)
                out.append(run.text, at - length, length);
            else
                appendUtf8(out, 0xFFFD);
        }
    }
    return drawn;
}

} // namespace zorvi::ui::draw
