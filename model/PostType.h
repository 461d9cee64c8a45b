#pragma once
// The kind of post a declaration is made for, and the form variants it is printed in: one for
// each of candidate or holder, declarant or relative.

#include <array>

// The title page radio buttons RadioButton5 .. RadioButton12, top to bottom.
enum class PostType {
    None = -1,
    Government = 0,      // RadioButton5
    StateOffice,         // RadioButton6
    FederalCivilServant, // RadioButton7
    InstitutionHead,     // RadioButton8
    StateCorporation,    // RadioButton9
    GovernmentTasks,     // RadioButton10
    Judge,               // RadioButton11
    BankOfRussia,        // RadioButton12
};
inline constexpr int kPostTypeCount = 8;

// The form variants of a post type: candidate declarant, candidate relative, holder
// declarant, holder relative.
std::array<int, 4> VariantsOf(PostType type);
// The post type whose variants hold v; None for 0 and anything outside 1..32.
PostType PostTypeOfVariant(int v);
bool IsHolderVariant(int v);
