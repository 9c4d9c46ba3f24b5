#pragma once
// Fresh identifiers for open documents.

#include <string>

namespace zorvi::ui {

class IdSource {
public:
    virtual ~IdSource() = default;
    virtual std::string newId() = 0;
};

// Random version-4 UUIDs without braces.
class UuidIdSource : public IdSource {
public:
    std::string newId() override;
};

// "doc1", "doc2", ... for tests that name documents.
class SequentialIdSource : public IdSource {
public:
    std::string newId() override { return "doc" + std::to_string(++count_); }

private:
    int count_ = 0;
};

} // namespace zorvi::ui
