// Version order: what parses, and which of two versions is newer.
#include "host/update/version_order.hpp"

#include <gtest/gtest.h>

namespace zorvi::host::update {
namespace {

// Blanks around the text and any lower-case "v"s before it are skipped, but "V" and "v 1.2.3" are
// refused. There must be exactly three numbers without leading zeros. A numeric pre-release part
// may not have them either, while a build part may: "-01" fails and "+build.007" passes. The last
// row is too large for 64 bits.
TEST(VersionOrder, ReadsTheManifestsWaysOfWritingAVersion) {
    const struct {
        const char* text;
        bool parses;
    } cases[] = {
        {"0.1.3", true},
        {"v0.2.0", true},
        {"vv1.0.0", true},
        {"  v1.2.3\n", true},
        {"1.2.3-beta.1", true},
        {"1.2.3+build.007", true},
        {"1.2.3-rc.1+sha.5", true},
        {"1.0", false},
        {"1", false},
        {"1.2.3.4", false},
        {"01.2.3", false},
        {"1.02.3", false},
        {"1.2.03", false},
        {"V1.2.3", false},
        {"v 1.2.3", false},
        {"1.2.3-", false},
        {"1.2.3-01", false},
        {"1.2.3-a..b", false},
        {"1.2.3+", false},
        {"1.2.3-a_b", false},
        {"", false},
        {"1.2.x", false},
        {"99999999999999999999.0.0", false},
    };
    for (const auto& c : cases) EXPECT_EQ(parse_version(c.text).has_value(), c.parses) << c.text;
}

// Each version is older than the next: the semantic-versioning precedence
// examples, then the manifest's own cases and the build parts.
TEST(VersionOrder, EachIsOlderThanTheNext) {
    // Numeric parts compare as numbers, so beta.2 is below beta.11, and they rank below words, so
    // alpha.1 is below alpha.beta. Semantic versioning gives build parts no rank; here they decide
    // between versions otherwise equal, with 1.0.0 below 1.0.0+build.
    const char* ascending[] = {
        "1.0.0-alpha",   "1.0.0-alpha.1", "1.0.0-alpha.beta",
        "1.0.0-beta",    "1.0.0-beta.2",  "1.0.0-beta.11",
        "1.0.0-rc.1",    "1.0.0",         "1.0.0+build",
        "1.0.0+build.1", "1.0.0+build.2", "1.0.0+build.10",
        "1.0.0+build.a", "1.0.1",         "1.1.0",
        "1.9.0",         "1.10.0",        "2.0.0",
        "10.0.0",
    };
    // Compares each neighbouring pair in both directions, so a result of "newer" for both would
    // fail as well.
    for (std::size_t i = 0; i + 1 < std::size(ascending); ++i) {
        EXPECT_TRUE(is_newer(ascending[i + 1], ascending[i]))
            << ascending[i + 1] << " > " << ascending[i];
        EXPECT_FALSE(is_newer(ascending[i], ascending[i + 1]))
            << ascending[i] << " < " << ascending[i + 1];
    }
}

// A text that does not parse, on either side, gives no update: "1.0" as the latest and "garbage"
// as the current version both yield false. The last row needs exact unsigned 64-bit numbers; as
// doubles the two would be equal, and as signed integers they would not fit.
TEST(VersionOrder, NewerOnlyWhenBothParseAndTheLatestIsAbove) {
    const struct {
        const char* latest;
        const char* current;
        bool newer;
    } cases[] = {
        {"v0.2.0", "0.1.3", true},
        {"0.1.3", "0.1.3", false},
        {"v0.1.3", "0.1.3", false},
        {"1.0", "0.1.3", false},
        {"0.2.0", "garbage", false},
        {"0.2.0-beta.2", "0.2.0-beta.1", true},
        {"0.2.0", "0.2.0-beta.2", true},
        {"0.2.0-beta.11", "0.2.0-beta.2", true},
        {"0.2.0-beta.2", "0.2.0", false},
        {"1.0.0+2", "1.0.0+10", false},
        {"1.0.0+01", "1.0.0+1", false}, // the same number
        {"18446744073709551615.0.0", "18446744073709551614.0.0", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(is_newer(c.latest, c.current), c.newer) << c.latest << " vs " << c.current;
}

} // namespace
} // namespace zorvi::host::update
