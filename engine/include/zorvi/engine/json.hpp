#pragma once
// JSON form of the engine's input and output. Key order is kept as written.

#include "zorvi/engine/analyze.hpp"
#include "zorvi/engine/model.hpp"

#include <iosfwd>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace zorvi::engine {

using Json = nlohmann::ordered_json;

// A tree that cannot be decoded; the message names the member and the fault.
class DecodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws DecodeError.
Tree tree_from_json(const Json& json);

Json to_json(const ValidationError& error);
Json to_json(const std::vector<ValidationError>& errors);
Json to_json(const AnalyzeResult& result);

// Writes exactly `to_json(result).dump()`, without building the JSON value
// first: results with 100,000 sets of many events would allocate millions of
// small values on the way.
void write_json(std::ostream& out, const AnalyzeResult& result);

} // namespace zorvi::engine
