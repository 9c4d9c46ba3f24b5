/*
 * Turns TeX math source into a MathList tree by recursive descent, reading tokens on demand.
 * parseMath is the way in: it runs one Parser, and the first error unwinds the whole descent as a
 * Failure that becomes the result's error. parseList collects atoms until a token that ends the
 * list; parseAtom and parseCommand build the nodes and call back into parseList or parseArgument
 * for nested parts. They share one byte position: peek leaves the token unread, next moves past
 * it. A list's closing token stays unread, and the caller of parseList must check it.
 */
#include "ui/markdown/math/math_parser.hpp"

#include "ui/markdown/math/math_symbols.hpp"
#include "ui/text/utf8.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace zorvi::ui::markdown::math {
namespace {

struct Failure {
    ParseError error;
};

bool isLetter(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

std::string commandText(std::string_view name) {
    return "\\" + std::string(name);
}

// Where a list of atoms ends besides the end of the source; between \left and
// \right a \middle ends one too.
enum class Stop { None, Brace, Bracket, Right };

struct Token {
    enum class Kind { End, Char, Command, Open, Close, Super, Sub, Align, NewRow };
    Kind kind = Kind::End;
    std::string_view text{}; // the command's name, or the character's bytes
    char32_t cp = 0;
    std::size_t offset = 0;
    // Bytes to advance, backslash included: \alpha has a five-byte text and a length of 6. End has
    // length 0, so next stays put at the end of the source.
    std::size_t length = 0;
};

class Parser {
public:
    explicit Parser(std::string_view tex)
        : tex_(tex) {}

    // With Stop::None, parseList returns at the end of the source or at one of the tokens tested
    // here: }, &, \\, \right and \end. A token newly made to end a list needs a test here as well,
    // or the rest of the source would be dropped without an error.
    MathList parseAll() {
        MathList list = parseList(Stop::None);
        const Token next = peek();
        if (next.kind == Token::Kind::Close)
            fail(ParseErrorKind::UnbalancedBraces, "多余的 }", next.offset);
        if (next.kind == Token::Kind::Align || next.kind == Token::Kind::NewRow)
            fail(ParseErrorKind::MisplacedAlignment, "& 和 \\\\ 只能写在矩阵或对齐环境里",
                 next.offset);
        if (next.kind == Token::Kind::Command && next.text == "right")
            fail(ParseErrorKind::UnexpectedRight, "\\right 前缺少 \\left", next.offset);
        if (next.kind == Token::Kind::Command && next.text == "end")
            fail(ParseErrorKind::UnclosedEnvironment, "\\end 前缺少 \\begin", next.offset);
        return list;
    }

private:
    [[noreturn]] static void fail(ParseErrorKind kind, std::string message, std::size_t offset) {
        throw Failure{{kind, std::move(message), offset}};
    }

    void skipBlanks() {
        while (pos_ < tex_.size() && std::isspace(static_cast<unsigned char>(tex_[pos_]))) ++pos_;
    }

    // Moves pos_ past blanks but not past the token, so a second call gives the same token.
    // parseTextArgument, which must keep blanks, walks the bytes itself.
    Token peek() {
        skipBlanks();
        Token token{.offset = pos_};
        if (pos_ >= tex_.size()) return token;
        const char c = tex_[pos_];
        auto single = [&](Token::Kind kind) {
            token.kind = kind;
            token.length = 1;
            token.text = tex_.substr(pos_, 1);
            return token;
        };
        switch (c) {
        case '{':
            return single(Token::Kind::Open);
        case '}':
            return single(Token::Kind::Close);
        case '^':
            return single(Token::Kind::Super);
        case '_':
            return single(Token::Kind::Sub);
        case '&':
            return single(Token::Kind::Align);
        case '\\':
            return command(token);
        default: {
            const Utf8Step step = decodeUtf8At(tex_, pos_);
            token.kind = Token::Kind::Char;
            // A step of length 0 still counts as one byte, read as U+FFFD, so that the parser
            // moves forward on undecodable input.
            token.length = std::max<std::size_t>(step.length, 1);
            token.cp = step.length ? step.cp : U'\uFFFD';
            token.text = tex_.substr(pos_, token.length);
            return token;
        }
        }
    }

    Token command(Token token) {
        std::size_t end = pos_ + 1;
        if (end < tex_.size() && tex_[end] == '\\') {
            token.kind = Token::Kind::NewRow;
            token.length = 2;
            return token;
        }
        while (end < tex_.size() && isLetter(tex_[end])) ++end;
        if (end == pos_ + 1 && end < tex_.size())
            end += std::max<std::size_t>(decodeUtf8At(tex_, end).length, 1);
        token.kind = Token::Kind::Command;
        token.text = tex_.substr(pos_ + 1, end - pos_ - 1);
        token.length = end - pos_;
        return token;
    }

    Token next() {
        const Token token = peek();
        pos_ += token.length;
        return token;
    }

    // Counts one level of nesting for as long as it lives.
    class Level {
    public:
        // Throws before counting: a constructor that throws runs no destructor, so depth_ is
        // lowered only by levels that raised it.
        Level(Parser& parser, std::size_t offset)
            : parser_(parser) {
            if (parser_.depth_ == kMaxMathNesting)
                fail(ParseErrorKind::TooDeep,
                     "公式嵌套过深（超过 " + std::to_string(kMaxMathNesting) + " 层）", offset);
            ++parser_.depth_;
        }
        ~Level() { --parser_.depth_; }
        Level(const Level&) = delete;
        Level& operator=(const Level&) = delete;

    private:
        Parser& parser_;
    };

    // Ends at the end of the source, }, &, \\, \right or \end whatever `stop` is; Bracket adds ],
    // and Right adds \middle. Elsewhere ] is an ordinary character.
    MathList parseList(Stop stop) {
        const Level level(*this, pos_);
        MathList list;
        for (;;) {
            const Token token = peek();
            switch (token.kind) {
            case Token::Kind::End:
            case Token::Kind::Close:
            case Token::Kind::Align:
            case Token::Kind::NewRow:
                return list;
            case Token::Kind::Super:
            case Token::Kind::Sub:
                next();
                attachScript(list, token);
                continue;
            case Token::Kind::Command:
                if (token.text == "right" || token.text == "end") return list;
                if (token.text == "middle" && stop == Stop::Right) return list;
                break;
            case Token::Kind::Char:
                if (stop == Stop::Bracket && token.cp == U']') return list;
                if (token.cp == U'\'') {
                    next();
                    attachPrime(list);
                    continue;
                }
                break;
            case Token::Kind::Open:
                break;
            }
            primesOnly_ = nullptr;
            parseAtom(list);
        }
    }

    // One atom appended to `list`; modifiers such as \limits change the last one.
    void parseAtom(MathList& list) {
        // Callers have peeked an Open, Char or Command token; another kind would fall through to
        // parseCommand.
        const Token token = next();
        if (token.kind == Token::Kind::Open) {
            list.push_back({Group{parseGroupBody(token)}});
            return;
        }
        if (token.kind == Token::Kind::Char) {
            // ~ becomes a space node, not a symbol, so a script written after it gets an empty
            // base.
            if (token.cp == U'~')
                list.push_back({Space{6}});
            else
                list.push_back({characterSymbol(token.cp)});
            return;
        }
        parseCommand(list, token);
    }

    MathList parseGroupBody(const Token& open) {
        MathList body = parseList(Stop::None);
        const Token close = peek();
        if (close.kind != Token::Kind::Close) {
            if (close.kind == Token::Kind::Command && close.text == "right")
                fail(ParseErrorKind::UnexpectedRight, "\\right 前缺少 \\left", close.offset);
            if (close.kind == Token::Kind::Align || close.kind == Token::Kind::NewRow)
                fail(ParseErrorKind::MisplacedAlignment, "& 和 \\\\ 只能写在矩阵或对齐环境里",
                     close.offset);
            fail(ParseErrorKind::UnbalancedBraces, "{ 缺少对应的 }", open.offset);
        }
        next();
        return body;
    }

    // A braced group or a single atom, as after \frac or ^.
    MathList parseArgument(std::string_view owner, std::size_t offset) {
        // Counted here too because bare arguments nest without parseList: \sqrt\sqrt\sqrt x
        // recurses through parseArgument alone. A braced argument therefore costs two levels, one
        // here and one in parseList.
        const Level level(*this, pos_);
        const Token token = peek();
        switch (token.kind) {
        case Token::Kind::Open:
            next();
            return parseGroupBody(token);
        case Token::Kind::Char:
        case Token::Kind::Command:
            if (token.kind == Token::Kind::Command &&
                (token.text == "right" || token.text == "end"))
                break;
            {
                // Without braces one atom is taken: \frac12 is 1 over 2, and in x^23 the 3 is a
                // new atom.
                MathList single;
                parseAtom(single);
                return single;
            }
        // A script, a closing token or the end of the source is no argument. The error points at
        // the owner, so a lone \frac{a} is marked at its backslash.
        default:
            break;
        }
        fail(ParseErrorKind::MissingArgument, std::string(owner) + " 缺少参数", offset);
    }

    // The raw text of a braced argument, for \text and \operatorname.
    std::string parseTextArgument(std::string_view owner, std::size_t offset) {
        const Token open = peek();
        if (open.kind != Token::Kind::Open)
            fail(ParseErrorKind::MissingArgument, std::string(owner) + " 缺少参数", offset);
        next();
        std::string text;
        // Inner braces are counted but not copied, so {a{b}c} gives abc. Blanks and UTF-8 bytes
        // are copied as they are.
        int depth = 1;
        while (pos_ < tex_.size()) {
            const char c = tex_[pos_];
            if (c == '{') ++depth;
            if (c == '}' && --depth == 0) {
                ++pos_;
                return text;
            }
            if (c == '\\' && pos_ + 1 < tex_.size()) {
                // Read through command so that \{ and \} pass without touching the depth. \% gives
                // %, a spacing command gives one blank, and other commands are errors.
                const Token escaped = command({.offset = pos_});
                pos_ += escaped.length;
                if (escaped.text.size() == 1 &&
                    std::string_view("%$_&#{} ").find(escaped.text[0]) != std::string_view::npos)
                    text += escaped.text;
                else if (commandSpace(escaped.text))
                    text += ' ';
                else
                    fail(ParseErrorKind::UnknownCommand,
                         "文本中不能使用 " + commandText(escaped.text), escaped.offset);
                continue;
            }
            if (c != '{' && c != '}') text += c;
            ++pos_;
        }
        fail(ParseErrorKind::UnbalancedBraces, "{ 缺少对应的 }", open.offset);
    }

    // Superscript and subscript are two slots of one Scripts node, so x_i^2 and x^2_i both fill a
    // single node, while the second ^ in x^2^3 finds its slot taken and fails.
    void attachScript(MathList& list, const Token& token) {
        const bool super = token.kind == Token::Kind::Super;
        MathList argument = parseArgument(super ? "^" : "_", token.offset);
        Scripts& scripts = scriptsOfLast(list);
        std::optional<MathList>& slot = super ? scripts.sup : scripts.sub;
        if (slot && !(super && primesOnly_ == &scripts))
            fail(ParseErrorKind::DoubleScript, super ? "重复的上标" : "重复的下标", token.offset);
        // In x'^2 the prime has already filled the superscript, so the 2 is appended after it.
        // Clearing primesOnly_ makes a further ^ a double superscript.
        if (super && primesOnly_ == &scripts) {
            primesOnly_ = nullptr;
            slot->insert(slot->end(), argument.begin(), argument.end());
            return;
        }
        slot = std::move(argument);
    }

    // x' and x'': primes join the superscript, before whatever ^ adds.
    void attachPrime(MathList& list) {
        Scripts& scripts = scriptsOfLast(list);
        // parseList has just read the one-byte prime, so pos_ - 1 is its offset. x'' appends
        // twice; x^2' fails, as that superscript did not start with a prime.
        if (scripts.sup && primesOnly_ != &scripts)
            fail(ParseErrorKind::DoubleScript, "重复的上标", pos_ - 1);
        if (!scripts.sup) scripts.sup.emplace();
        scripts.sup->push_back({Symbol{U'′', AtomType::Ord, Alphabet::Roman}});
        primesOnly_ = &scripts;
    }

    // Finds or makes the Scripts node at the end of the list. A new one takes the last node as its
    // base; with nothing before it, or a space, the base stays empty, as in ^2. In {x^2}^3 the
    // last node is a Group, so the outer script gets a new node around it.
    Scripts& scriptsOfLast(MathList& list) {
        if (list.empty() || !std::holds_alternative<Scripts>(list.back().value)) {
            Scripts scripts;
            if (!list.empty() && !std::holds_alternative<Space>(list.back().value)) {
                scripts.base.push_back(std::move(list.back()));
                list.pop_back();
            }
            primesOnly_ = nullptr;
            list.push_back({std::move(scripts)});
        }
        return std::get<Scripts>(list.back().value);
    }

    void parseCommand(MathList& list, const Token& token) {
        const std::string_view name = token.text;
        // The symbol tables come first, so a branch below for a name they know would never run.
        if (auto symbol = commandSymbol(name)) return list.push_back({*symbol});
        if (auto op = commandOperator(name)) return list.push_back({*op});
        if (auto mu = commandSpace(name)) return list.push_back({Space{*mu}});
        if (auto accent = commandAccent(name)) {
            accent->body = parseArgument(commandText(name), token.offset);
            return list.push_back({std::move(*accent)});
        }
        if (name == "frac" || name == "dfrac" || name == "tfrac" || name == "cfrac")
            return list.push_back({fraction(token, true)});
        if (name == "binom" || name == "dbinom" || name == "tbinom")
            return list.push_back({fraction(token, false)});
        if (name == "sqrt") return list.push_back({radical(token)});
        if (name == "left") return list.push_back({delimited(token)});
        // delimited reads a \middle that stands directly in a \left list. One that gets here is
        // outside \left or deeper inside, for instance in braces, whose list is parsed with
        // Stop::None.
        if (name == "middle")
            fail(ParseErrorKind::MisplacedMiddle, "\\middle 前缺少 \\left", token.offset);
        if (name == "overset" || name == "underset") return list.push_back({underOver(token)});
        if (name == "boxed")
            return list.push_back({Boxed{parseArgument(commandText(name), token.offset)}});
        if (auto size = bigSize(name)) return list.push_back({sizedDelimiter(token, *size)});
        if (name == "text" || name == "textrm" || name == "textbf" || name == "textit" ||
            name == "mbox" || name == "textsf")
            return list.push_back({Text{parseTextArgument(commandText(name), token.offset)}});
        if (auto alphabet = alphabetOf(name)) {
            MathList body = parseArgument(commandText(name), token.offset);
            applyAlphabet(body, *alphabet);
            return list.push_back({Group{std::move(body)}});
        }
        if (name == "operatorname") return operatorName(list, token);
        if (name == "limits" || name == "nolimits") return setLimits(list, name == "limits");
        if (auto style = styleOf(name)) return list.push_back({StyleSwitch{*style}});
        if (name == "begin") return list.push_back({environment(token)});
        fail(ParseErrorKind::UnknownCommand, "未知命令 " + commandText(name), token.offset);
    }

    Fraction fraction(const Token& token, bool rule) {
        const std::string owner = commandText(token.text);
        MathList numerator = parseArgument(owner, token.offset);
        MathList denominator = parseArgument(owner, token.offset);
        Fraction fraction{.numerator = std::move(numerator),
                          .denominator = std::move(denominator),
                          .hasRule = rule};
        // The first letter carries the style: d and c for display, t for text. \frac and \binom
        // begin with f and b and keep the default.
        const char kind = token.text[0];
        if (kind == 'd' || kind == 'c') fraction.style = FractionStyle::Display;
        if (kind == 't') fraction.style = FractionStyle::Text;
        if (!rule) {
            fraction.left = U'(';
            fraction.right = U')';
        }
        return fraction;
    }

    Radical radical(const Token& token) {
        Radical radical;
        const Token bracket = peek();
        if (bracket.kind == Token::Kind::Char && bracket.cp == U'[') {
            next();
            // Stop::Bracket holds for this list alone: in \sqrt[{]}]{x} the braced ] is an
            // ordinary character and the next one closes the index.
            radical.index = parseList(Stop::Bracket);
            const Token close = next();
            if (close.kind != Token::Kind::Char || close.cp != U']')
                fail(ParseErrorKind::UnbalancedBraces, "\\sqrt[ 缺少对应的 ]", bracket.offset);
        }
        radical.body = parseArgument("\\sqrt", token.offset);
        return radical;
    }

    // A command is looked up with its backslash, so that | and \|, whose token texts are both |,
    // stay different. A bare { is an Open token and is refused.
    char32_t delimiterAfter(const Token& owner) {
        const Token token = next();
        std::string_view text = token.text;
        std::string withSlash;
        if (token.kind == Token::Kind::Command) {
            withSlash = commandText(text);
            text = withSlash;
        }
        const auto cp = token.kind == Token::Kind::Char || token.kind == Token::Kind::Command
                            ? delimiterCodepoint(text)
                            : std::nullopt;
        if (!cp)
            fail(ParseErrorKind::BadDelimiter, commandText(owner.text) + " 后应是括号等分隔符",
                 token.offset);
        return *cp;
    }

    // \left( a \middle| b \right) gives left (, body a, one middle holding | and b, and right ).
    // An inner \left and \right are consumed within the body, so the \middle and \right seen here
    // belong to this pair. Any ending but \right is reported at \left.
    Delimited delimited(const Token& left) {
        const char32_t opening = delimiterAfter(left);
        Delimited result{.left = opening, .body = parseList(Stop::Right), .middles = {}};
        for (Token middle = peek(); middle.kind == Token::Kind::Command && middle.text == "middle";
             middle = peek()) {
            next();
            const char32_t delimiter = delimiterAfter(middle);
            result.middles.push_back({.delimiter = delimiter, .body = parseList(Stop::Right)});
        }
        const Token right = peek();
        if (right.kind != Token::Kind::Command || right.text != "right")
            fail(ParseErrorKind::MissingRight, "\\left 缺少对应的 \\right", left.offset);
        next();
        result.right = delimiterAfter(right);
        return result;
    }

    // The script comes first in the source: \overset{!}{=} puts ! over =.
    UnderOver underOver(const Token& token) {
        const std::string owner = commandText(token.text);
        MathList script = parseArgument(owner, token.offset);
        UnderOver result{.base = parseArgument(owner, token.offset), .over = {}, .under = {}};
        (token.text == "overset" ? result.over : result.under) = std::move(script);
        return result;
    }

    // Gives 1 to 4 for big, Big, bigg and Bigg, with an optional l, r or m: \Biggl is 4. What
    // follows the size must match exactly, so \bigcup leaves cup and is no size.
    static std::optional<int> bigSize(std::string_view name) {
        constexpr std::array<std::string_view, 4> sizes = {"big", "Big", "bigg", "Bigg"};
        for (int i = 3; i >= 0; --i) {
            const std::string_view size = sizes[static_cast<std::size_t>(i)];
            if (!name.starts_with(size)) continue;
            const std::string_view rest = name.substr(size.size());
            if (rest.empty() || rest == "l" || rest == "r" || rest == "m") return i + 1;
        }
        return std::nullopt;
    }

    // The last letter sets the atom type: \bigl( is an Open of size 1, while plain names end in g
    // and become Ord.
    SizedDelimiter sizedDelimiter(const Token& token, int size) {
        const char side = token.text.back();
        const AtomType type = side == 'l'   ? AtomType::Open
                              : side == 'r' ? AtomType::Close
                              : side == 'm' ? AtomType::Rel
                                            : AtomType::Ord;
        return {.codepoint = delimiterAfter(token), .type = type, .size = size};
    }

    static std::optional<Alphabet> alphabetOf(std::string_view name) {
        if (name == "mathrm" || name == "mathsf" || name == "mathup") return Alphabet::Roman;
        if (name == "mathbf" || name == "boldsymbol" || name == "bm") return Alphabet::Bold;
        if (name == "mathit") return Alphabet::Italic;
        if (name == "mathbb") return Alphabet::Blackboard;
        if (name == "mathcal" || name == "mathscr") return Alphabet::Calligraphic;
        return std::nullopt;
    }

    // Runs after the body is parsed, so inner commands have already set theirs and only symbols
    // still Normal change: in \mathbf{a\mathrm{b}}, with both letters Normal at first, a turns
    // bold and b stays roman. It goes into groups and the bases of scripts; other nodes keep what
    // they have.
    static void applyAlphabet(MathList& list, Alphabet alphabet) {
        for (Node& node : list) {
            if (auto* symbol = std::get_if<Symbol>(&node.value)) {
                if (symbol->alphabet == Alphabet::Normal) symbol->alphabet = alphabet;
            } else if (auto* group = std::get_if<Group>(&node.value)) {
                applyAlphabet(group->body, alphabet);
            } else if (auto* scripts = std::get_if<Scripts>(&node.value)) {
                applyAlphabet(scripts->base, alphabet);
            }
        }
    }

    void operatorName(MathList& list, const Token& token) {
        const Token star = peek();
        const bool limits = star.kind == Token::Kind::Char && star.cp == U'*';
        if (limits) next();
        BigOperator op{.limitsInDisplay = limits};
        op.name = parseTextArgument(commandText(token.text), token.offset);
        list.push_back({std::move(op)});
    }

    // Acts on the last node alone, so it must come right after the operator: in \sum_i\limits the
    // last node is already a Scripts and nothing changes. Without an operator it is ignored, not
    // an error.
    static void setLimits(MathList& list, bool limits) {
        if (list.empty()) return;
        if (auto* op = std::get_if<BigOperator>(&list.back().value)) op->limits = limits;
    }

    static std::optional<StyleChange> styleOf(std::string_view name) {
        if (name == "displaystyle") return StyleChange::Display;
        if (name == "textstyle") return StyleChange::Text;
        if (name == "scriptstyle") return StyleChange::Script;
        if (name == "scriptscriptstyle") return StyleChange::ScriptScript;
        return std::nullopt;
    }

    // Gets the raw text between the braces, so align* needs its own entry and a blank inside the
    // braces makes the name unknown.
    static std::optional<MatrixKind> matrixKind(std::string_view name) {
        if (name == "matrix" || name == "smallmatrix") return MatrixKind::Plain;
        if (name == "pmatrix") return MatrixKind::Parens;
        if (name == "bmatrix") return MatrixKind::Brackets;
        if (name == "Bmatrix") return MatrixKind::Braces;
        if (name == "vmatrix") return MatrixKind::Bars;
        if (name == "Vmatrix") return MatrixKind::DoubleBars;
        if (name == "cases") return MatrixKind::Cases;
        if (name == "aligned" || name == "align" || name == "align*" || name == "gathered" ||
            name == "split")
            return MatrixKind::Aligned;
        return std::nullopt;
    }

    Matrix environment(const Token& begin) {
        const std::string name = parseTextArgument("\\begin", begin.offset);
        const auto kind = matrixKind(name);
        if (!kind) fail(ParseErrorKind::UnknownEnvironment, "未知环境 " + name, begin.offset);
        Matrix matrix{.kind = *kind};
        std::vector<MathList> row;
        for (;;) {
            row.push_back(parseList(Stop::None));
            const Token token = next();
            if (token.kind == Token::Kind::Align) continue;
            if (token.kind == Token::Kind::NewRow) {
                matrix.rows.push_back(std::move(row));
                // A moved-from vector has no promised contents; clear makes it empty for the next
                // row.
                row.clear();
                continue;
            }
            const std::string ending = "环境 " + name + " 缺少 \\end{" + name + "}";
            // A Stop::None list stops at no commands but \right and \end, so another command here
            // is \right. It is reported at its own place, a missing \end at \begin.
            if (token.kind != Token::Kind::Command || token.text != "end")
                fail(token.kind == Token::Kind::Command && token.text == "right"
                         ? ParseErrorKind::UnexpectedRight
                         : ParseErrorKind::UnclosedEnvironment,
                     token.kind == Token::Kind::Command ? "\\right 前缺少 \\left" : ending,
                     token.kind == Token::Kind::Command ? token.offset : begin.offset);
            if (parseTextArgument("\\end", token.offset) != name)
                fail(ParseErrorKind::UnclosedEnvironment, ending, token.offset);
            break;
        }
        // A final \\ before \end opens no row.
        const bool emptyLast = row.size() == 1 && row.front().empty();
        // With no earlier rows the empty one is kept, so even \begin{matrix}\end{matrix} has one
        // row.
        if (!emptyLast || matrix.rows.empty()) matrix.rows.push_back(std::move(row));
        return matrix;
    }

    std::string_view tex_;
    std::size_t pos_ = 0;
    int depth_ = 0;
    const Scripts* primesOnly_ = nullptr; // whose superscript holds only primes so far
};

} // namespace

// On failure the list is empty: nothing parsed before the error is handed back. Exceptions other
// than Failure pass through to the caller.
ParsedMath parseMath(std::string_view tex) {
    try {
        return {Parser(tex).parseAll(), std::nullopt};
    } catch (const Failure& failure) {
        return {{}, failure.error};
    }
}

} // namespace zorvi::ui::markdown::math
