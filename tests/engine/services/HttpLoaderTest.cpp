/*
 * Runs HttpLoader::IsHttpUrl over a table of URLs, each paired with whether it must be taken.
 */
#include <gtest/gtest.h>

#include "engine/services/HttpLoader.h"

namespace engine {
namespace {

TEST(HttpLoader, TakesOnlyHttpAndHttpsUrlsWithAHost) {
  // The scheme counts in either case, but it must be there and be followed by a host. Spaces and
  // line breaks are refused anywhere, even in front.
  const std::pair<const char*, bool> cases[] = {
      {"http://example.com/a.json", true},
      {"https://example.com", true},
      {"HTTPS://Example.com/x?y=1", true},
      {"http://127.0.0.1:8080/", true},
      {"ftp://example.com/a", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"market://details?id=x", false},
      {"example.com/a.json", false},
      {"", false},
      {"http://", false},
      {"https:///path", false},
      {"http://exa mple.com/", false},
      {"http://example.com/\r\nHost: other", false},
      {" http://example.com/", false},
  };
  for (const auto& [url, taken] : cases) EXPECT_EQ(HttpLoader::IsHttpUrl(url), taken) << url;
}

}  // namespace
}  // namespace engine
