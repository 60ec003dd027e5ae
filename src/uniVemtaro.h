#pragma once

#include "controls.h"
#include "forms.h"
#include "text.h"

#include <cstdint>
#include <vector>

// The numbers of the last parsed entry, in the order they were typed.
extern std::vector<std::int32_t> arrComb;

// C(a, n): the number of n-element subsets of an a-element set, computed in
// floating point. -1 when the arithmetic fails: the rounded quotient leaves
// the signed 64-bit range, or a product leaves the double range.
std::int64_t Binomial(std::int32_t n, std::int32_t a);

// The 1-based lexicographic position of the combination numbers among all
// combinations of as many numbers from 1..N. For counts outside 2..7 it
// reports "not implemented" on the main window's status line and gives -1.
// The input is not checked: that is CheckCombination's job.
std::int64_t CombinationIndex(std::vector<std::int32_t> numbers, std::int32_t N);

// The main window. Its controls come from the form resource uniVemtaro.ui.
class TFormMain : public TForm {
public:
    TFormMain();
    ~TFormMain() override;

    TLabel* Label1;
    TSpinEdit* speComb;
    TLabel* Label2;
    TEdit* edtArray;
    TLabel* Label3;
    TButton* Button1;
    TEdit* edtIndex;
    TLabel* Label4;
    TLabel* Label5;
    TStatusBar* StatusBar;

    void FormCreate() override;

    // Rewrites arrComb from the entry text; false, with a status text, when a
    // token is not an integer.
    bool ParseCombination(const String& text);
    // Whether arrComb can be indexed with the current ball count; false, with
    // a status text, when it cannot.
    bool CheckCombination();
    void ShowStatus(const String& text);

    // The Get command.
    void Button1Click(TObject* Sender);
    // Opens the portal address that the label shows.
    void Label5Click(TObject* Sender);

private:
    bool AppendConverted(const String& token);
};

// The main window, from its creation to the end of the program.
extern TFormMain* FormMain;
