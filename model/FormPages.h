#pragma once
// The pages of the form (the tabs of pcAll) in their order, and when a page counts as filled:
// a page left filled shows its caption in bold.

class Declaration;

enum FormPage {
    kIncomePage = 0, // 1. Сведения о доходах
    kRealEstatePage, // 2.1
    kVehiclesPage,   // 2.2
    kAccountsPage,   // 3, the first of the five table pages (3, 4.1, 4.2, 5.1, 5.2)
    kTitlePage = 8,
    kPageCount = 9,
};

// PageFilled: the main income on page 1; the first entry of the property list on 2.1 and
// 2.2; the first cell of the table on 3 to 5.2; the declarant's three names on the title page.
// No page outside 0..8 is filled.
bool PageFilled(const Declaration& d, int page);
