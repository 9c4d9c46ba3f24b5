// The manifest: what it must hold, and which version and link it gives a
// platform.
#include "host/update/manifest.hpp"

#include <gtest/gtest.h>

namespace zorvi::host::update {
namespace {

// Evaluates for "macos", so entries of other platforms in a test's manifest must have no effect. A
// ManifestError is not caught here and would fail the calling test.
UpdateInfo check(const char* manifest, const char* current = "0.1.3") {
    return evaluate(current, parse_manifest(manifest), "macos");
}

// Malformed JSON, wrong types, missing fields and repeated keys must each raise ManifestError. The
// messages in the table are looked for inside the error text, because the rest of it may hold
// details of the parser; the two limits checked in the loop before it must match in full.
TEST(Manifest, RefusesWhatIsNotAManifest) {
    const struct {
        const char* text;
        const char* message; // part of the error
    } cases[] = {
        {"", "parse error"},
        {"{\"version\": ", "parse error"},
        {"[1]", "expected an object"},
        {"{}", "missing field `version`"},
        {R"({"version": 2})", "`version`, expected a string"},
        {R"({"version": "1.0.0", "version": "2.0.0"})", "duplicate field `version`"},
        {R"({"version": "1.0.0", "platforms": {"macos": {"version": "1", "url": "a", "url": "b"}}})",
         "duplicate field `url`"},
        {R"({"version": "1.0.0", "downloads": {"macos": 3}})", "`downloads.macos`"},
        {R"({"version": "1.0.0", "platforms": {"macos": {"url": "x"}}})",
         "missing field `platforms.macos.version`"},
        {R"({"version": "1.0.0", "notes": []})", "`notes`, expected a string"},
    };
    // 100,000 nested arrays sit under a key that the manifest has no use for, so the depth limit
    // must hold for ignored parts as well.
    const std::string deep = "{\"version\": \"1.0.0\", \"x\": " + std::string(100000, '[') +
                             std::string(100000, ']') + "}";
    // The notes alone are as long as the limit, so the text around them is what takes the manifest
    // past it.
    const std::string huge =
        "{\"version\": \"1.0.0\", \"notes\": \"" + std::string(kMaxManifestBytes, 'x') + "\"}";
    for (const auto& [text, message] :
         {std::pair{deep, "nested too deeply"}, std::pair{huge, "larger than 1 MiB"}}) {
        try {
            parse_manifest(text);
            // ADD_FAILURE records the failure and goes on, so one accepted text does not hide the
            // results for the others.
            ADD_FAILURE() << "accepted " << message;
        } catch (const ManifestError& e) {
            EXPECT_EQ(std::string(e.what()), message);
        }
    }
    for (const auto& c : cases) {
        try {
            parse_manifest(c.text);
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const ManifestError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
                << c.text << " → " << e.what();
        }
    }
}

// Repeats are judged within one object: "version" stands at the top, in "x" and under "linux", and
// "a" in two elements of one array. The 9.0.0 belongs to another platform, so a check for macos
// still gives 0.2.0.
TEST(Manifest, TheSameKeyInDifferentObjectsIsNoRepeat) {
    const UpdateInfo info = check(
        R"({"version": "0.2.0", "x": {"version": 1}, "platforms": {"linux": {"version": "9.0.0"}}, "extra": [{"a": 1}, {"a": 2}]})");
    EXPECT_EQ(info.latest, "0.2.0");
}

TEST(Manifest, ChoosesTheVersionAndLinkForThePlatform) {
    const struct {
        const char* manifest;
        const char* latest;
        std::optional<std::string> url;
    } cases[] = {
        {R"({"version": "v0.2.0"})", "v0.2.0", std::nullopt},
        {R"({"version": "0.2.0", "page": "https://p"})", "0.2.0", "https://p"},
        {R"({"version": "0.2.0", "page": "https://p", "downloads": {"macos": "https://d"}})",
         "0.2.0", "https://d"},
        {R"({"version": "0.2.0", "page": "https://p", "downloads": {"linux": "https://d"}})",
         "0.2.0", "https://p"},
        {R"({"version": "0.2.0", "downloads": {"macos": "https://d"},
             "platforms": {"macos": {"version": "0.3.0", "url": "https://e"}}})",
         "0.3.0", "https://e"},
        {R"({"version": "0.2.0", "page": "https://p", "downloads": {"macos": "https://d"},
             "platforms": {"macos": {"version": "0.3.0"}}})",
         "0.3.0", "https://d"},
        {R"({"version": "0.2.0", "page": "https://p", "platforms": {"macos": {"version": "0.3.0"}}})",
         "0.3.0", "https://p"},
        {R"({"version": "0.2.0", "platforms": {"macos": {"version": "0.3.0"}}})", "0.3.0",
         std::nullopt},
        {R"({"version": "0.2.0", "page": null, "platforms": {"windows": {"version": "0.3.0", "url": "https://w"}}})",
         "0.2.0", std::nullopt},
    };
    for (const auto& c : cases) {
        const UpdateInfo info = check(c.manifest);
        EXPECT_EQ(info.latest, c.latest) << c.manifest;
        EXPECT_EQ(info.url, c.url) << c.manifest;
    }
}

TEST(Manifest, TheInfoKeepsTheTextsAsWritten) {
    const UpdateInfo info =
        check(R"({"version": " v0.2.0 ", "notes": "修复\n改进", "page": "https://p"})", "0.1.3");
    EXPECT_EQ(
        to_json(info).dump(),
        R"({"current":"0.1.3","latest":" v0.2.0 ","has_update":true,"notes":"修复\n改进","url":"https://p"})");
    EXPECT_EQ(to_json(check(R"({"version": "1.0"})")).dump(),
              R"({"current":"0.1.3","latest":"1.0","has_update":false,"notes":"","url":null})");
}

// The digest is passed on in the case it was written in, and the "sha256" key appears just when
// there is one. In the second manifest the entry has a digest but no link of its own, so the link
// falls back to the page and the digest is dropped.
TEST(Manifest, ADigestComesWithTheLinkOfItsPlatformEntry) {
    const char* manifest = R"({"version": "0.2.0", "page": "https://p",
        "platforms": {"macos": {"version": "0.3.0", "url": "https://e", "sha256": "AB12"}}})";
    EXPECT_EQ(
        to_json(check(manifest)).dump(),
        R"({"current":"0.1.3","latest":"0.3.0","has_update":true,"notes":"","url":"https://e","sha256":"AB12"})");
    // A page is no installer: nothing to check it against.
    EXPECT_FALSE(check(R"({"version": "0.2.0", "page": "https://p",
        "platforms": {"macos": {"version": "0.3.0", "sha256": "AB12"}}})")
                     .sha256);
}

} // namespace
} // namespace zorvi::host::update
