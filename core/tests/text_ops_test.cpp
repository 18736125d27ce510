#include <gtest/gtest.h>

#include <string>

#include "format/code_points.h"
#include "reduce/text_ops.h"

namespace ondaro {
namespace {

struct TrimCase {
  std::string text;
  std::string expected;
};

class TrimmedTest : public testing::TestWithParam<TrimCase> {};

// The page trims typed names with its own notion of white space; the core must agree,
// or a name the page shows as blank, or as an existing client's, is stored anew.
TEST_P(TrimmedTest, TakesTheSameWhiteSpaceAsThePage) {
  EXPECT_EQ(std::string(trimmed(GetParam().text)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TrimmedTest,
    testing::Values(TrimCase{"  Joshi Caterers \t", "Joshi Caterers"},
                    TrimCase{"\u00a0Joshi\u00a0Caterers\u00a0", "Joshi\u00a0Caterers"},
                    TrimCase{"\u3000\u2003Sharma\u202f\ufeff", "Sharma"}, TrimCase{"\u00a0\u2028\u3000", ""},
                    TrimCase{"", ""}, TrimCase{"é", "é"}, TrimCase{"\u00a0—\u00a0", "—"},
                    // A broken sequence is not white space, and a lone continuation byte is kept.
                    TrimCase{" \xC2 ", "\xC2"}, TrimCase{"\x80\u00a0", "\x80"}, TrimCase{"\u00a0\xA0", "\xA0"}));

struct CaseCase {
  std::string a;
  std::string b;
  bool same;
};

class SameIgnoringCaseTest : public testing::TestWithParam<CaseCase> {};

TEST_P(SameIgnoringCaseTest, FoldsLatinGreekAndCyrillicLetters) {
  EXPECT_EQ(sameIgnoringCase(GetParam().a, GetParam().b), GetParam().same) << GetParam().a << " / " << GetParam().b;
  EXPECT_EQ(sameIgnoringCase(GetParam().b, GetParam().a), GetParam().same) << "either way round";
}

INSTANTIATE_TEST_SUITE_P(Pairs, SameIgnoringCaseTest,
                         testing::Values(CaseCase{"joshi CATERERS", "Joshi Caterers", true},
                                         CaseCase{"Élodie", "élodie", true}, CaseCase{"ŁÓDŹ", "łódź", true},
                                         CaseCase{"ΣΟΦΙΑ", "σοφια", true}, CaseCase{"ОЛЬГА", "ольга", true},
                                         CaseCase{"Ÿves", "ÿves", true}, CaseCase{"ẠNH TRẦN", "ạnh trần", true},
                                         CaseCase{"IVAN", "ıvan", true}, CaseCase{"ΆΝΝΑ ΏΡΑ", "άννα ώρα", true},
                                         CaseCase{"ҐАЛИНА ӀЕ", "ґалина ӏе", true}, CaseCase{"ԱՐԱՄ", "արամ", true},
                                         CaseCase{"ǍI ȞA", "ǎi ȟa", true}, CaseCase{"İvan", "ivan", false},
                                         CaseCase{"Joshi", "Joshi ", false},
                                         CaseCase{"Joshi", "Josh", false}, CaseCase{"e", "é", false},
                                         CaseCase{"मीरा", "मीरा", true}, CaseCase{"", "", true}));

// Request ids come from datasets as free text and are shown in capitals.
TEST(UpperCasedTest, CapitalisesTheLettersItCanFold) {
  EXPECT_EQ(upperCased("r12"), "R12");
  EXPECT_EQ(upperCased("r-é·ω"), "R-É·Ω");
  EXPECT_EQ(upperCased("अनु-7"), "अनु-7");
}

}  // namespace
}  // namespace ondaro
