// Declaring a form: the tables built from the declarations, and the declarations refused.
#include "host/screenblock.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "host/decimal.h"
#include "host/fields.h"
#include "host/forms.h"
#include "host/status.h"

namespace host {
namespace {

// Checks how declarations become a form's tables and which ones leave a form without any.
// DeclareSmallForm supplies two labels and four fields; two tests read them back, and the third
// mostly spoils them with one bad addition. The variables below serve as targets for the value
// pointers, and the tests compare their addresses, not their contents. Each case needs its own
// ScreenForm, since a form is declared only once.
constexpr const char* kChoices = "I=Invoice,V=Void";

PStr<1> Type{};
PStr<1> PrevType{};
I32 Customer{};
I16 Line{};
Decimal10 Amount{};
Decimal10 PrevAmount{};

// The four fields use four formats, one for each branch of ParamOf, and mix numbered with
// unnumbered declarations. The last field's Code 9 counts only on a form without a FirstCode.
void DeclareSmallForm(ScreenForm& form) {
  AddLabels(form, {{.Column = 6, .Row = 4, .Text = "Ticket Type"},
                   {.No = 1, .Column = 34, .Row = 22, .Text = "OK? (Y/N)", .Flag2 = 0}});
  AddFields(form, {{.No = 0, .Column = 43, .Row = 5, .Width = 20, .Format = kFmtChoice,
                    .Choices = kChoices, .Flags = kFieldFlag80, .Current = &Type,
                    .Previous = &PrevType},
                   {.Column = 24, .Row = 8, .Width = 6, .Format = kFmtLimitedNumber,
                    .Limit = 999999, .Current = &Customer},
                   {.Column = 1, .Row = 9, .Width = 3, .Format = kFmtLineNumber, .Limit = 999,
                    .Current = &Line, .Flag2 = 0},
                   {.No = 3, .Column = 24, .Row = 17, .Width = 12, .Format = kFmtAmount,
                    .Places = 2, .Code = 9, .Flags = kFieldDisplayOnly, .Current = &Amount,
                    .Previous = &PrevAmount}});
}

TEST(ScreenFormTest, TheTablesAreBuiltFromTheDeclarations) {
  ScreenForm form{.FormNo = 69, .FirstCode = 370};
  ScreenBlock& block = FormBlock(form, DeclareSmallForm);
  // Counts are stored less 1, so two labels give 1 and four fields give 3. ASSERT stops the test
  // here before a wrong table is indexed.
  ASSERT_EQ(block.LabelCountLess1, 1);
  ASSERT_EQ(block.FieldCountLess1, 3);
  ASSERT_EQ(block.LabelTable, form.Labels.data());

  const LabelEntry& ok = block.LabelTable[1];
  EXPECT_EQ(ok.Column, 34);
  EXPECT_EQ(ok.Row, 22);
  EXPECT_EQ(ok.Flag2, 0);
  EXPECT_EQ(ok.One, 1);
  // "OK? (Y/N)" has nine characters, counted by AddLabels without the ending NUL.
  EXPECT_EQ(ok.Length, 9);
  EXPECT_EQ(ok.FormNo, 69);
  EXPECT_EQ(block.LabelTable[0].Length, 11);
  EXPECT_EQ(block.LabelTable[0].Flag2, 1);

  const FieldEntry* f = block.FieldTable;
  EXPECT_EQ(f[0].Param.ChoiceText, kChoices);
  EXPECT_EQ(f[0].Flags, kFieldFlag80);
  EXPECT_EQ(f[1].Param.Limit32, 999999);
  EXPECT_EQ(f[2].Param.Limit16, 999);
  EXPECT_EQ(f[2].Flag2, 0);
  EXPECT_EQ(f[3].Param.Places, 2);
  uint8_t param[4];
  std::memcpy(param, &f[3].Param, sizeof param);
  // The length 4 is spelled out because a string made from the literal alone would end at its
  // first NUL.
  EXPECT_EQ(std::string(param, param + 4), std::string("\x02\0\0\0", 4))
      << "the bytes after the decimals are 0";
  // Codes run from 370 to 373, so field 3 gets 373 in spite of its declared 9.
  for (int n = 0; n < 4; ++n) EXPECT_EQ(f[n].Code, 370 + n) << "the form numbers the codes";
  EXPECT_EQ(f[3].Width, 12);
  EXPECT_EQ(f[3].Format, kFmtAmount);

  EXPECT_EQ(block.ValueTable[0].Current, &Type);
  EXPECT_EQ(block.ValueTable[0].Previous, &PrevType);
  EXPECT_EQ(block.ValueTable[1].Previous, &Customer) << "no previous: the current one";
  EXPECT_EQ(block.ValueTable[3].Previous, &PrevAmount);

  // Declared once: a second use gives the same block.
  int calls = 0;
  // The second declaration is a counter, so calls staying 0 proves it was not run.
  EXPECT_EQ(&FormBlock(form, [&](ScreenForm&) { ++calls; }), &block);
  EXPECT_EQ(calls, 0);
}

TEST(ScreenFormTest, AFormWithoutFirstCodeKeepsEachFieldsCode) {
  ScreenForm form{.FormNo = 178};
  ScreenBlock& block = FormBlock(form, DeclareSmallForm);
  ASSERT_NE(block.FieldTable, nullptr);
  // FirstCode is 0 here, so field 0, which names no code, keeps the default 0.
  EXPECT_EQ(block.FieldTable[0].Code, 0);
  EXPECT_EQ(block.FieldTable[3].Code, 9);
}

TEST(ScreenFormTest, AFaultyDeclarationGivesABlockTheHostRefuses) {
  // 256 is the shortest length refused. The string must outlive the loop because the label entry
  // stores its pointer.
  const std::string longText(256, 'x');
  struct Case {
    const char* what;
    std::function<void(ScreenForm&)> declare;
  } cases[] = {
      {"a label out of its place",
       [](ScreenForm& form) {
         DeclareSmallForm(form);
         // Labels 0 and 1 exist already, so this one would be number 2, not 1.
         AddLabels(form, {{.No = 1, .Column = 1, .Row = 1, .Text = "late"}});
       }},
      {"a field out of its place",
       [](ScreenForm& form) {
         DeclareSmallForm(form);
         // Four fields exist, so the next number is 4, not 7.
         AddFields(form, {{.No = 7, .Column = 1, .Row = 1, .Width = 1, .Current = &Type}});
       }},
      {"a label too long",
       [&](ScreenForm& form) {
         DeclareSmallForm(form);
         AddLabels(form, {{.Column = 1, .Row = 1, .Text = longText.c_str()}});
       }},
      {"257 fields",
       [](ScreenForm& form) {
         DeclareSmallForm(form);
         // Adds 253 fields to the first four, making 257. No declaration is faulty by itself; the
         // size check in MakeFormBlock refuses the form.
         for (int n = 4; n < 257; ++n)
           AddFields(form, {{.Column = 1, .Row = 1, .Width = 1, .Current = &Type}});
       }},
      {"no labels",
       [](ScreenForm& form) {
         // One valid field and an empty label table: refused although Faulty stays false.
         AddFields(form, {{.Column = 1, .Row = 1, .Width = 1, .Current = &Type}});
       }},
  };
  for (const Case& c : cases) {
    // A fresh form for each case, because one already declared would skip the case's declare.
    ScreenForm form{.FormNo = 69, .FirstCode = 370};
    ScreenBlock& block = FormBlock(form, c.declare);
    EXPECT_EQ(block.LabelTable, nullptr) << c.what;
    // Starts as OK so that the check below can pass only if ScreenBegin changes it.
    uint16_t status = kStatusOk;
    ScreenBegin(status, block);
    EXPECT_EQ(status, kStatusBadArgument) << c.what;
    // Called while form still exists, since block is a reference into it.
    FormForget(block);
  }
}

}  // namespace
}  // namespace host
