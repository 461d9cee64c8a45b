#pragma once
// The wording of the section pages that depends on the form variant (the tables of
// SectionWording.cpp), and the month of the fill date in words. Texts are code page 1251 bytes.

#include <string>
#include <vector>

// Footnote <1> of section 1: its lines, and how many heading steps below the rule the
// footnote <2> follows.
struct IncomeFootnote {
    std::vector<std::string> lines;
    int next = 0;
};
IncomeFootnote Section1Footnote(int variant);

// Footnote <1> of sections 2.1 and 2.2.
struct OwnershipFootnote {
    std::string line1;
    std::string line2;
    bool line2Squeezed = false;
    std::string line3;
};
OwnershipFootnote PropertyFootnote(int variant, bool vehicles);

// Footnote <2> of section 3.
std::string Section3BalanceFootnote(int variant);
// Footnote <1> of section 5.2.
std::string Section52ObligationFootnote(int variant);

// The hint under the signature line.
struct SignatureHint {
    enum class Drawing { None, Centred, Left, Plain };
    std::string text;
    int left = 0;
    Drawing drawing = Drawing::None;
};
SignatureHint SignatureHintOf(int variant);
// The hint under the receiving officer's line.
std::string ReceivingOfficerHint(int variant);

// The month of a two-digit month number in the genitive ("09" -> "сентября"); a text that
// does not begin with two digits comes back unchanged; numbers above 11 (and 0) give "декабря".
std::string GenitiveMonth(const std::string& month);
