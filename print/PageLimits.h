#pragma once
// The vertical limits of a printed page, in twips: y <= 0 on the page, and moving down makes
// y smaller. Tables break by the first four; the print job places sections by the others.

// y at the top of every new page.
inline constexpr int kPageTop = -567;

// A table breaks before a row whose expected height would take the table's running height
// below kLookAheadLimit, and after a row that ends below kPageBottomLimit.
inline constexpr int kLookAheadLimit = -15500;
inline constexpr int kPageBottomLimit = -16000;

// The top of the page footer's first line. A table's rows keep above it: a row whose lines
// would reach below it goes on on the next page.
inline constexpr int kFooterTop = -15750;

// A section whose measured end falls below its limit starts on a new page: sections 2.1 to
// 5.1 by kSectionEndLimit, section 5.2, which ends with the signature block, by
// kLastSectionEndLimit. One that ends below kPageBottomLimit even so breaks the page after its
// table; section 1 then does not stay under the title page either.
inline constexpr int kSectionEndLimit = -15500;
inline constexpr int kLastSectionEndLimit = -12000;

// Sections 2.1 and 2.2 break after their table only when it ends in the lower part of the
// page, below this.
inline constexpr int kPropertyTableBreakLimit = -11000;
