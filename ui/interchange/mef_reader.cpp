/*
 * Parses MEF text into a Model in one forward pass by recursive descent. readModel checks the
 * size, runs a Reader and turns a thrown Refusal into the returned message. Each reading method
 * starts with the stream on an element's start tag and returns once its end tag is consumed, so
 * names, lines and attributes must be taken before the stream moves on. References are only
 * recorded here, with their lines; whether they resolve is not checked.
 */
#include "ui/interchange/mef_reader.hpp"

#include "ui/interchange/mef_texts.hpp"
#include "zorvi/engine/json_reading.hpp"

#include <QByteArray>
#include <QXmlStreamReader>
#include <charconv>
#include <cmath>
#include <stdexcept>

namespace zorvi::ui::mef {
namespace {

// Carries the finished message out of any depth of the recursion, so the methods in between need
// no error results. Only readModel catches it.
struct Refusal : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Makes an owned copy, which stays valid after the stream has moved to its next token.
std::string utf8(QStringView text) {
    return text.toString().toStdString();
}

// A decimal number as XML Schema writes it: optional sign, no locale.
std::optional<double> parseNumber(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    // std::from_chars takes a minus sign but no plus, so the plus is removed first.
    if (text.starts_with('+')) text.remove_prefix(1);
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be used up, so "0.5x" is no number. from_chars also reads "inf" and
    // "nan", which the finiteness test turns away.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
        !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Good for one read() only, as that moves the model out. Definitions from all nesting levels are
// appended to the same model_, which flattens components and model-data blocks.
class Reader {
public:
    // fromRawData does not copy the bytes, so the text must outlive the Reader.
    explicit Reader(std::string_view text)
        : xml_(QByteArray::fromRawData(text.data(), static_cast<qsizetype>(text.size()))) {}

    Model read() {
        if (!nextChild()) fail(notMef(""));
        if (xml_.name() != u"opsa-mef") fail(notMef(utf8(xml_.name())));
        readContainer();
        // Whatever follows the root must still be well formed.
        while (nextChild()) fail(notXml(line(), xml_.columnNumber(), "extra content at the end"));
        return std::move(model_);
    }

private:
    [[noreturn]] void fail(const std::string& message) { throw Refusal(message); }

    long long line() const { return xml_.lineNumber(); }

    // Moves to the next child element of the current one (true) or past the
    // current one's end (false). Comments, processing instructions and text
    // between elements are passed over.
    bool nextChild() {
        while (true) {
            switch (xml_.readNext()) {
            case QXmlStreamReader::StartElement:
                // The root counts as level one. Since formulas, expressions and containers are
                // read recursively, this bound also limits how deep the call stack can grow.
                if (++depth_ > engine::kMaxJsonDepth) fail(tooDeep(line(), engine::kMaxJsonDepth));
                return true;
            case QXmlStreamReader::EndElement:
                --depth_;
                return false;
            case QXmlStreamReader::EndDocument:
                // Ends the loop in read() that looks for content after the root.
                return false;
            case QXmlStreamReader::DTD:
                fail(doctypeRefused(line()));
            case QXmlStreamReader::Invalid:
                // Malformed input throws, so a false result means a proper end and never a parse
                // error.
                fail(notXml(line(), xml_.columnNumber(), utf8(xml_.errorString())));
            default:
                break;
            }
        }
    }

    std::string name() const { return utf8(xml_.name()); }

    std::string requiredName() {
        const auto value = xml_.attributes().value(QLatin1String("name"));
        // A name of blanks counts as missing; otherwise blanks around it are dropped, so " G1 " is
        // stored as "G1".
        if (value.trimmed().isEmpty()) fail(missingName(line(), name()));
        return utf8(value.trimmed());
    }

    std::string text() {
        // Markup inside the text is an error for the stream reader and so refuses the file as bad
        // XML.
        const QString value = xml_.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
        if (xml_.hasError()) fail(notXml(line(), xml_.columnNumber(), utf8(xml_.errorString())));
        // readElementText consumes the end tag itself, so nextChild never sees it. Without this
        // step each label would leave depth_ one too high, and a flat file with many labels would
        // be refused as too deep.
        --depth_;
        return value.toStdString();
    }

    // Refuses any child of an element that must be empty.
    void endOfEmpty() {
        // This also consumes the end tag. If a leaf element skipped this call, its parent's loop
        // would take the leaf's end for its own and stop early.
        if (nextChild()) fail(unsupportedElement(line(), name()));
    }

    // Pairs keep file order and repeated names; a missing name or value is stored as an empty
    // string.
    Attributes attributes() {
        Attributes list;
        while (nextChild()) {
            if (xml_.name() != u"attribute") fail(unsupportedElement(line(), name()));
            const auto fields = xml_.attributes();
            list.emplace_back(utf8(fields.value(QLatin1String("name"))),
                              utf8(fields.value(QLatin1String("value"))));
            endOfEmpty();
        }
        return list;
    }

    // opsa-mef, define-fault-tree, define-component and model-data: blocks of
    // definitions whose names all share one space.
    void readContainer() {
        while (nextChild()) {
            const QStringView element = xml_.name();
            if (element == u"define-fault-tree") {
                // The entry is added before the body is read, because readFaultTree takes the last
                // one as its own.
                model_.faultTrees.push_back({requiredName(), std::nullopt});
                readFaultTree();
            } else if (element == u"model-data") {
                readContainer();
            } else if (element == u"label" || element == u"attributes") {
                skipDescription();
            } else if (!readDefinition(element)) {
                fail(unsupportedElement(line(), name()));
            }
        }
    }

    void readFaultTree() {
        // An index and not a reference: a component inside this tree goes through readContainer,
        // which may add further fault trees and so reallocate the vector.
        const std::size_t index = model_.faultTrees.size() - 1;
        while (nextChild()) {
            const QStringView element = xml_.name();
            if (element == u"label") {
                model_.faultTrees[index].label = text();
            } else if (element == u"attributes") {
                attributes();
            } else if (!readDefinition(element)) {
                fail(unsupportedElement(line(), name()));
            }
        }
    }

    // A component, gate, basic event or parameter, read when `element` is one.
    bool readDefinition(QStringView element) {
        // On false nothing has been consumed, so the caller can still name the element in its
        // refusal.
        if (element == u"define-component")
            readContainer();
        else if (element == u"define-gate")
            readGate();
        else if (element == u"define-basic-event")
            readEvent();
        else if (element == u"define-parameter")
            readParameter();
        else
            return false;
        return true;
    }

    // The content is read and dropped, not jumped over, so faulty descriptions still refuse the
    // file and depth_ stays balanced. Callers have already made sure that the element is one of
    // the two.
    void skipDescription() {
        if (xml_.name() == u"label")
            text();
        else
            attributes();
    }

    void readGate() {
        GateDefinition gate;
        // Taken now because line() moves with the stream; the refusal for a missing formula must
        // point at the gate's start.
        gate.line = line();
        gate.name = requiredName();
        bool hasFormula = false;
        while (nextChild()) {
            if (xml_.name() == u"label") {
                gate.label = text();
            } else if (xml_.name() == u"attributes") {
                gate.attributes = attributes();
            } else {
                // Any child that is neither label nor attributes counts as a formula, and
                // formula() refuses the elements it does not know.
                if (hasFormula) fail(secondFormula(line(), gate.name));
                gate.formula = formula();
                hasFormula = true;
            }
        }
        if (!hasFormula) fail(noFormula(gate.line, gate.name));
        model_.gates.push_back(std::move(gate));
    }

    // Calls itself for each input, so an "or" over a gate and an "and" becomes an Or whose args
    // are a Ref and an And, in file order.
    Formula formula() {
        Formula result;
        result.line = line();
        const QStringView element = xml_.name();
        if (element == u"gate" || element == u"basic-event" || element == u"event") {
            result.op = Formula::Op::Ref;
            result.refKind = element == u"gate"          ? RefKind::Gate
                             : element == u"basic-event" ? RefKind::BasicEvent
                                                         : RefKind::Event;
            result.name = requiredName();
            endOfEmpty();
            return result;
        }
        if (element == u"and" || element == u"or") {
            result.op = element == u"and" ? Formula::Op::And : Formula::Op::Or;
        } else if (element == u"atleast") {
            result.op = Formula::Op::AtLeast;
            const std::string min = utf8(xml_.attributes().value(QLatin1String("min")));
            const auto k = parseNumber(min);
            if (!k) fail(notANumber(result.line, "min", min));
            // "2.0" gives 2, while "2.5" or a negative number gives -1, which the range check
            // below refuses. The 1e9 limit keeps the cast within int.
            result.k = *k >= 0 && *k <= 1e9 && *k == std::floor(*k) ? static_cast<int>(*k) : -1;
        } else {
            fail(unsupportedElement(result.line, name()));
        }
        // Copied before the children are read, as name() then no longer gives this element.
        const std::string op = name();
        while (nextChild()) result.args.push_back(formula());
        if (result.args.empty()) fail(noInputs(result.line, op));
        // Checked only after the inputs are read, since their count is the upper bound: min="3"
        // over two inputs is refused with the range 1 to 2.
        if (result.op == Formula::Op::AtLeast &&
            (result.k < 1 || static_cast<std::size_t>(result.k) > result.args.size()))
            fail(badAtLeast(result.line, result.args.size()));
        return result;
    }

    // The probability is optional, unlike a gate's formula; an event without one is stored with an
    // empty optional.
    void readEvent() {
        EventDefinition event;
        event.line = line();
        event.name = requiredName();
        while (nextChild()) {
            if (xml_.name() == u"label") {
                event.label = text();
            } else if (xml_.name() == u"attributes") {
                event.attributes = attributes();
            } else {
                if (event.probability) fail(secondExpression(line(), event.name));
                event.probability = expression();
            }
        }
        model_.events.push_back(std::move(event));
    }

    void readParameter() {
        ParameterDefinition parameter;
        parameter.line = line();
        parameter.name = requiredName();
        bool hasValue = false;
        while (nextChild()) {
            if (xml_.name() == u"label" || xml_.name() == u"attributes") {
                skipDescription();
                continue;
            }
            // A second value is refused under its own element name, a missing one after the loop
            // at the parameter's line. Labels and attributes are dropped because
            // ParameterDefinition has no place for them.
            if (hasValue) fail(unsupportedElement(line(), name()));
            parameter.value = expression();
            hasValue = true;
        }
        if (!hasValue) fail(unsupportedExpression(parameter.line, "define-parameter"));
        model_.parameters.push_back(std::move(parameter));
    }

    // Values are not held to 0..1 here, since the same elements also give rates and times.
    // Arguments may themselves be parameters or exponentials.
    Expression expression() {
        Expression result;
        result.line = line();
        const QStringView element = xml_.name();
        if (element == u"float" || element == u"int") {
            const std::string value = utf8(xml_.attributes().value(QLatin1String("value")));
            const auto number = parseNumber(value);
            if (!number) fail(notANumber(result.line, "value", value));
            result.value = *number;
            endOfEmpty();
        } else if (element == u"parameter") {
            result.kind = Expression::Kind::Parameter;
            result.name = requiredName();
            endOfEmpty();
        } else if (element == u"exponential") {
            result.kind = Expression::Kind::Exponential;
            while (nextChild()) result.args.push_back(expression());
            // The order matters: args[0] is lambda and args[1] is t.
            if (result.args.size() != 2) fail(exponentialArity(result.line));
        } else {
            fail(unsupportedExpression(result.line, name()));
        }
        return result;
    }

    QXmlStreamReader xml_;
    // Elements currently open; it has to fall by one for each end tag, whoever consumes it.
    std::size_t depth_ = 0;
    Model model_;
};

} // namespace

std::variant<Model, std::string> readModel(std::string_view text) {
    // Comes before the parser is created, so oversized text costs no parsing.
    if (text.size() > engine::kMaxJsonBytes) return tooLarge(engine::kMaxJsonBytes);
    try {
        return Reader(text).read();
    } catch (const Refusal& refusal) {
        return std::string(refusal.what());
    }
}

} // namespace zorvi::ui::mef
