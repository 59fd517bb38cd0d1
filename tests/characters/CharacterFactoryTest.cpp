/*
 * Checks that the character factory builds exactly the types that have a class, and that type
 * names come from the text table in the current language. HasClass lists the values the factory
 * must build, and the first test sweeps a wide range around them. The TypeNames fixture sets the
 * language on the shared game object and restores it afterwards. Name hands over a buffer
 * prefilled with "untouched", so a type with no name leaves the marker in place.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/CGameMain.h"
#include "characters/CharacterFactory.h"
#include "platform/TextTable.h"

namespace { namespace VORLUMEN_UNIT {

namespace {

// Any value outside these ranges must give null. For example, 365 and 366 fall between 364 and
// 367, so neither is built.
bool HasClass(CharacterType t) {
  return (t >= 0 && t <= 8) || (t >= 256 && t <= 364) || t == 367 || (t >= 768 && t <= 771) ||
         (t >= 784 && t <= 786) || t == 4096 || t == 4097;
}

TEST(CharacterFactory, OnlyTypesWithAClassAreBuilt) {
  // The sweep covers every listed range and the gaps beside them; the extreme int values are tried
  // after the loop.
  for (CharacterType t = -300; t <= 5000; ++t) {
    CCharacter* c = CreateCharacter(t);
    if (!HasClass(t)) {
      EXPECT_EQ(c, nullptr) << t;
    } else {
      // ASSERT ends the test here, so a null pointer is never dereferenced below.
      ASSERT_NE(c, nullptr) << t;
      EXPECT_EQ(c->type, t);
      EXPECT_EQ(c->alive, 1);
    }
    // Deleting a null pointer does nothing, so both branches can end here.
    delete c;
  }
  EXPECT_EQ(CreateCharacter(365), nullptr);
  EXPECT_EQ(CreateCharacter(366), nullptr);
  EXPECT_EQ(CreateCharacter(-2147483647 - 1), nullptr);
  EXPECT_EQ(CreateCharacter(2147483647), nullptr);
}

class TypeNames : public ::testing::Test {
protected:
  // The language lives on the shared game object, so later tests would otherwise inherit whatever
  // this test set.
  void TearDown() override { GetGameMain()->Settings.Block.Language = saved_; }
  std::string Name(CharacterType type, Language language) {
    GetGameMain()->Settings.Block.Language = language;
    char buffer[64] = "untouched";
    return GetCharacterTypeName(type, buffer);
  }
  // This runs when the fixture is constructed, before any test body changes the language.
  std::uint32_t saved_ = GetGameMain()->Settings.Block.Language;
};

TEST_F(TypeNames, EveryNamedTypeInBothLanguages) {
  struct Row {
    CharacterType Type;
    TextId Text;
  };
  // Each type is paired with the text id whose string its name must equal in both languages.
  const Row rows[] = {
      {0, 776},   {8, 784},   {10, 785},  {80, 902},  {256, 786}, {363, 893}, {365, 895},
      {366, 896}, {367, 897}, {368, 903}, {369, 905}, {370, 908}, {372, 910}, {373, 912},
      {375, 914}, {376, 917}, {394, 935}, {395, 937}, {402, 944}, {403, 945}, {404, 946},
      {405, 947}, {768, 898}, {771, 901},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(Name(r.Type, LanguageEnglish), GetText(LanguageEnglish, r.Text)) << r.Type;
    EXPECT_EQ(Name(r.Type, LanguageJapanese), GetText(LanguageJapanese, r.Text)) << r.Type;
  }
  EXPECT_EQ(Name(0, LanguageEnglish), "FIGHTER");
  EXPECT_EQ(Name(367, LanguageEnglish), "DOMA THE ALCHEMIST");
  EXPECT_EQ(Name(404, LanguageEnglish), "POISON");
  EXPECT_EQ(Name(771, LanguageEnglish), "CHEST");

  // Every type that has a name has one in both languages.
  for (CharacterType t = 0; t <= 4100; ++t) {
    // This set differs from HasClass: 10, 80 and most of 365–405 are named but never built, while
    // 784–786, 4096 and 4097 are built but have no name.
    const bool named = (t >= 0 && t <= 8) || t == 10 || t == 80 || (t >= 256 && t <= 405) || (t >= 768 && t <= 771);
    for (Language language : {LanguageEnglish, LanguageJapanese}) {
      const std::string name = Name(t, language);
      EXPECT_EQ(name != "untouched", named) << t;
      EXPECT_FALSE(name.empty()) << t;
    }
  }
  // The values 406 and 772 sit just past named ranges, and -1 sits just below them.
  for (CharacterType t : {9, 784, 785, 786, 4096, 4097, 406, 772, -1}) EXPECT_EQ(Name(t, LanguageEnglish), "untouched");
}

TEST_F(TypeNames, NamesAreCutToTheBufferAtACharacterBoundary) {
  GetGameMain()->Settings.Block.Language = LanguageJapanese;
  const char* full = GetText(LanguageJapanese, 786);  // "SLIME" in kana: two bytes a character
  // Six bytes hold five bytes plus the terminator. At two bytes a character, the fifth byte would
  // split a character, so only four bytes are kept.
  char small[6];
  GetCharacterTypeName(256, small);
  EXPECT_EQ(std::strlen(small), 4u);
  EXPECT_EQ(std::strncmp(small, full, 4), 0);

  GetGameMain()->Settings.Block.Language = LanguageEnglish;
  char tiny[4];
  CCharacter fighter;
  // Four bytes fit three single-byte letters and the terminator.
  EXPECT_STREQ(fighter.GetName(tiny, sizeof tiny), "FIG");
  // A null buffer yields null instead of a write.
  EXPECT_EQ(GetCharacterTypeName(0, nullptr, 10), nullptr);
}

}  // namespace

} }  // namespace VORLUMEN_UNIT
