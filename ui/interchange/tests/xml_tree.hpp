/*
 * Turns the reader's token stream into nested values with a stack of open elements: a start tag
 * pushes one, an end tag moves it into its parent, and text and comments go to whichever is on
 * top. The result owns its strings, so it doesn't depend on the parsed text afterwards.
 */
#pragma once
// A small element tree read with QtCore's XML reader, for checking the
// structure of written MEF files element by element.

#include <QXmlStreamReader>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace zorvi::ui::mef::testing {

struct XmlElement {
    std::string name;
    std::map<std::string, std::string> attributes;
    std::string text; // character data directly inside
    std::vector<XmlElement> children;
    std::vector<std::string> comments;

    std::vector<std::string> childNames() const {
        std::vector<std::string> names;
        for (const auto& child : children) names.push_back(child.name);
        return names;
    }
    // A missing attribute reads as "(none)", which keeps it distinct from one that is present but
    // empty.
    std::string attribute(const std::string& key) const {
        auto it = attributes.find(key);
        return it == attributes.end() ? std::string("(none)") : it->second;
    }
};

// The root element; `error` is set when the text is not well formed.
inline XmlElement parseXml(std::string_view text, std::string& error) {
    QXmlStreamReader xml(QByteArray(text.data(), static_cast<qsizetype>(text.size())));
    // The extra bottom element stands for the document, so the stack is never empty, even outside
    // the root; comments found there are dropped with it.
    std::vector<XmlElement> stack(1);
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement: {
            XmlElement element;
            element.name = xml.name().toString().toStdString();
            for (const auto& attribute : xml.attributes())
                element.attributes[attribute.name().toString().toStdString()] =
                    attribute.value().toString().toStdString();
            stack.push_back(std::move(element));
            break;
        }
        case QXmlStreamReader::EndElement: {
            XmlElement done = std::move(stack.back());
            stack.pop_back();
            stack.back().children.push_back(std::move(done));
            break;
        }
        case QXmlStreamReader::Characters:
            // Appends, because child elements or comments can split an element's text into several
            // runs.
            if (!xml.isWhitespace()) stack.back().text += xml.text().toString().toStdString();
            break;
        case QXmlStreamReader::Comment:
            stack.back().comments.push_back(xml.text().toString().trimmed().toStdString());
            break;
        default:
            break;
        }
    }
    if (xml.hasError()) error = xml.errorString().toStdString();
    // An element left open by malformed input never reaches its parent, so a broken root comes
    // back empty.
    return stack.front().children.empty() ? XmlElement{} : stack.front().children.front();
}

} // namespace zorvi::ui::mef::testing
