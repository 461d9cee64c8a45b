/*
 * Sorts the section texts read from a stack of pages into declarations by comparing their person
 * blocks. GroupByPersonBlock orders the texts by page, collects the distinct ones per person block
 * and section, and then judges each group: a section with no text is missing, one with several is
 * conflicting, and a group with neither is complete. Texts without a person block or a known
 * section leave only their page number in strayPages. IncompleteReason puts the two lists of a
 * group into words.
 */
#include "model/StackGrouping.h"

#include <QStringList>

#include <algorithm>
#include <map>

std::optional<Section> SectionOfSectionText(const std::string& text) {
    const std::string body = SplitPersonBlock(text).second;
    const size_t close = body.find('}');
    if (body.empty() || body[0] != '{' || close == std::string::npos)
        return std::nullopt;
    // The tag stands between the leading "{" and the first "}": a body starting "{4.1}{" has close
    // at 4, so three characters from index 1 give "4.1".
    return SectionOfFirstTag(body.substr(1, close - 1));
}

StackGrouping GroupByPersonBlock(const std::vector<PageSectionText>& texts) {
    struct Group {
        // Pointers into the caller's texts; a string is copied only once its group proves
        // complete.
        std::array<std::vector<const std::string*>, kSectionCount> texts; // distinct texts per section
        std::vector<int> pages;
    };
    std::map<std::string, Group> groups;
    // Pointing at the map's keys is possible because std::map does not move its nodes when further
    // blocks are inserted.
    std::vector<const std::string*> order; // person blocks by first appearance
    StackGrouping out;

    // Pages in ascending order, so that a group's first page decides its place.
    std::vector<const PageSectionText*> sorted;
    for (const PageSectionText& t : texts)
        sorted.push_back(&t);
    std::stable_sort(sorted.begin(), sorted.end(), [](auto a, auto b) { return a->page < b->page; });

    for (const PageSectionText* t : sorted) {
        const std::string block = SplitPersonBlock(t->text).first;
        const auto section = SectionOfSectionText(t->text);
        if (block.empty() || !section) {
            // A page with several such texts is entered several times here; the duplicates go at
            // the end.
            out.strayPages.push_back(t->page);
            continue;
        }
        auto [it, added] = groups.try_emplace(block);
        Group& g = it->second;
        if (added)
            order.push_back(&it->first);
        auto& same = g.texts[static_cast<size_t>(*section)];
        // The whole text is compared, so a second reading that differs in a single byte stays as a
        // second entry and makes the section conflicting.
        if (std::none_of(same.begin(), same.end(), [&](const std::string* s) { return *s == t->text; }))
            same.push_back(&t->text);
        // Recorded for a repeated text too, so the pages of extra copies are listed with the
        // declaration.
        g.pages.push_back(t->page);
    }

    for (const std::string* block : order) {
        Group& g = groups.at(*block);
        StackDeclaration d;
        d.personBlock = *block;
        for (int s = 0; s < kSectionCount; ++s) {
            const auto& found = g.texts[static_cast<size_t>(s)];
            if (found.empty())
                d.missing.push_back(static_cast<Section>(s));
            else if (found.size() > 1)
                d.conflicting.push_back(static_cast<Section>(s));
        }
        // Complete means exactly one text per section, which is what makes front() valid below; an
        // incomplete group keeps its texts empty.
        if (d.complete()) {
            for (int s = 0; s < kSectionCount; ++s)
                d.texts[static_cast<size_t>(s)] = *g.texts[static_cast<size_t>(s)].front();
        }
        std::sort(g.pages.begin(), g.pages.end());
        // unique drops only equal neighbours and so relies on the ascending order: 3, 3, 4 becomes
        // 3, 4.
        g.pages.erase(std::unique(g.pages.begin(), g.pages.end()), g.pages.end());
        d.pages = std::move(g.pages);
        out.declarations.push_back(std::move(d));
    }
    std::sort(out.strayPages.begin(), out.strayPages.end());
    out.strayPages.erase(std::unique(out.strayPages.begin(), out.strayPages.end()), out.strayPages.end());
    return out;
}

namespace {

QString sectionList(const std::vector<Section>& sections) {
    QStringList names;
    for (Section s : sections)
        names << QString::fromLatin1(SectionName(s));
    return names.join(QStringLiteral(", "));
}

} // namespace

QString IncompleteReason(const StackDeclaration& d) {
    QStringList why;
    if (!d.missing.empty())
        why << (d.missing.size() == 1 ? QStringLiteral("нет раздела %1") : QStringLiteral("нет разделов %1"))
                   .arg(sectionList(d.missing));
    if (!d.conflicting.empty())
        why << (d.conflicting.size() == 1 ? QStringLiteral("раздел %1 прочитан с разными сведениями")
                                          : QStringLiteral("разделы %1 прочитаны с разными сведениями"))
                   .arg(sectionList(d.conflicting));
    return why.join(QStringLiteral("; "));
}
