#include "runtime/assets/SvgDocument.h"

#include <gtest/gtest.h>

#include <fstream>

#include "runtime/assets/SvgAttributes.h"
#include "tests/support/TestDir.h"

namespace {

// Everything a document holds, as text and as markup.
std::string everything(const SvgDocument& doc) {
  return doc.empty() ? std::string() : svgattr::textContent(doc.root()) + doc.markup(doc.root());
}

}  // namespace

// Neither a file nor a DTD named in the document is ever read: an entity that would pull a file
// in stays a bare reference (or the document does not read at all).
TEST(SvgDocumentTest, NamedFilesAndDtdsAreNeverRead) {
  auto dir = uniqueTestDir("svgdoc");
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "secret.txt") << "SECRET-FILE";
  std::ofstream(dir / "outside.dtd") << "<!ENTITY inner \"SECRET-DTD\">";
  std::string secret = "file://" + (dir / "secret.txt").string();
  std::string dtd = "file://" + (dir / "outside.dtd").string();
  const std::string body = R"(<svg xmlns="http://www.w3.org/2000/svg"><text id="t">[&x;]</text></svg>)";
  const std::string bodyInner = R"(<svg xmlns="http://www.w3.org/2000/svg"><text id="t">[&inner;]</text></svg>)";
  struct Case {
    const char* what;
    std::string markup;
  } cases[] = {
      {"external entity", "<!DOCTYPE svg [<!ENTITY x SYSTEM \"" + secret + "\">]>" + body},
      {"system file", "<!DOCTYPE svg [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>" + body},
      {"external DTD", "<!DOCTYPE svg SYSTEM \"" + dtd + "\">" + bodyInner},
      {"parameter entity", "<!DOCTYPE svg [<!ENTITY % p SYSTEM \"" + dtd + "\"> %p;]>" + bodyInner},
      {"network DTD", "<!DOCTYPE svg SYSTEM \"http://127.0.0.1:9/none.dtd\">" + bodyInner},
  };
  for (const auto& c : cases) {
    std::string seen = everything(SvgDocument::fromString(c.markup));
    EXPECT_EQ(seen.find("SECRET"), std::string::npos) << c.what << ": " << seen;
    EXPECT_EQ(seen.find("root:"), std::string::npos) << c.what;
  }
  // An entity the document itself defines is plain text and still reads.
  auto local = SvgDocument::fromString("<!DOCTYPE svg [<!ENTITY x \"inline\">]>" + body);
  ASSERT_FALSE(local.empty());
  EXPECT_NE(everything(local).find("[inline]"), std::string::npos);
  std::filesystem::remove_all(dir);
}

TEST(SvgDocumentTest, WhatIsNotAnSvgDocumentReadsEmpty) {
  auto dir = uniqueTestDir("svgdoc");
  std::filesystem::create_directories(dir / "folder.svg");
  EXPECT_TRUE(SvgDocument::fromFile(dir / "missing.svg").empty());
  EXPECT_TRUE(SvgDocument::fromFile(dir / "folder.svg").empty());
  for (const char* markup : {"", "<svg", "<svg><g></svg>", "<html><body/></html>", "\x89PNG\r\n\x1a\n\x01\x02",
                             "<svg xmlns=\"http://www.w3.org/2000/svg\">&undefined;</svg>"})
    EXPECT_TRUE(SvgDocument::fromString(markup).empty()) << markup;
  // Entities nested to expand a billion times are refused rather than expanded.
  std::string laughs = "<!DOCTYPE svg [<!ENTITY a \"aaaaaaaaaa\">";
  for (char e = 'b'; e <= 'j'; ++e) {
    std::string prev(1, static_cast<char>(e - 1)), ref = "&" + prev + ";";
    laughs += std::string("<!ENTITY ") + e + " \"" + ref + ref + ref + ref + ref + ref + ref + ref + ref + ref + "\">";
  }
  laughs += "]><svg><text id=\"t\">&j;</text></svg>";
  EXPECT_LT(everything(SvgDocument::fromString(laughs)).size(), 1000000u);
  std::filesystem::remove_all(dir);
}

TEST(SvgDocumentTest, BoxIsTheViewBoxElseTheSize) {
  EXPECT_EQ(SvgDocument::fromString(R"(<svg viewBox="-5 -6 70 80" width="7" height="8"/>)").box(),
            (Rect{-5, -6, 70, 80}));
  EXPECT_EQ(SvgDocument::fromString(R"(<svg width="30" height="20"/>)").box(), (Rect{0, 0, 30, 20}));
  EXPECT_EQ(SvgDocument::fromString(R"(<svg viewBox="bad" width="30" height="x"/>)").box(), (Rect{0, 0, 30, 0}));
}
