/*
 * Maps post types to their four form variants and back. VariantsOf holds the only table; the other
 * two functions search it, so a new type needs its case there and a higher kPostTypeCount.
 */
#include "model/PostType.h"

#include <algorithm>

std::array<int, 4> VariantsOf(PostType type) {
    switch (type) {
    case PostType::Government:
        return {3, 4, 7, 8};
    case PostType::StateOffice:
        return {9, 10, 11, 12};
    case PostType::FederalCivilServant:
        return {1, 2, 5, 6};
    case PostType::InstitutionHead:
        return {13, 14, 15, 16};
    case PostType::StateCorporation:
        return {17, 18, 19, 20};
    case PostType::GovernmentTasks:
        return {21, 22, 23, 24};
    case PostType::Judge:
        return {25, 26, 27, 28};
    case PostType::BankOfRussia:
        return {29, 30, 31, 32};
    case PostType::None:
        break;
    }
    return {0, 0, 0, 0};
}

PostType PostTypeOfVariant(int v) {
    // None is left out of the search, so its zeros never match.
    for (int t = 0; t < kPostTypeCount; ++t) {
        const auto variants = VariantsOf(static_cast<PostType>(t));
        if (std::find(variants.begin(), variants.end(), v) != variants.end())
            return static_cast<PostType>(t);
    }
    return PostType::None;
}

bool IsHolderVariant(int v) {
    const PostType t = PostTypeOfVariant(v);
    if (t == PostType::None)
        return false;
    const auto variants = VariantsOf(t);
    // Holders take the last two places: 7 is third in {3, 4, 7, 8}, hence a holder's.
    return v == variants[2] || v == variants[3];
}
