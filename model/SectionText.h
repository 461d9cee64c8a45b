#pragma once
// The section text: how the declaration travels in barcodes and save files. Each of the
// eight printed sections has a text made of the person block (the title page) and the
// section's body, in the bracket format:
//   field  "[" value "]"          group  "{" tag "}{" fields "}"
// Values are written verbatim, with no escapes: a value holding "[" or "]" does not read
// back intact.

#include "model/Dialogs.h"

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class Declaration;

// The printed sections in their order.
enum class Section { S1 = 0, S21, S22, S3, S41, S42, S51, S52 };
inline constexpr int kSectionCount = 8;
// "1", "2.1", ... as the section is named on the page.
const char* SectionName(Section s);

// The tags of the groups. The person block is the group "PERSON"; a section's body groups are
// tagged with the section's name ("1", "3", "4.1", ...), except that sections 2.1 and 2.2 have
// one group per kind of property, "21" or "22" followed by the kind's number from 1 ("211",
// "212", ..., "221", ...).
extern const char* const kPersonTag; // "PERSON"
std::string GroupTag(Section s, int kind = 1);
// The section whose body begins with a group of this tag; nothing for any other tag.
std::optional<Section> SectionOfFirstTag(const std::string& tag);

// Split result (ta): the fields of a group.
using ta = std::vector<std::string>;

std::string BuildPersonBlock(const Declaration& d);
std::string BuildSectionText(const Declaration& d, Section s);

// Person block and body of a section text (both empty when a marker is missing).
std::pair<std::string, std::string> SplitPersonBlock(const std::string& text);
// The first group of a text, up to and including the first "]}", and the rest.
std::pair<std::string, std::string> TakeGroup(const std::string& text);
ta SplitBracketFields(const std::string& group);

// How a fill ended. Only Filled changed the declaration's sections; BadVariant stops after
// the names, birth date, place of work, region and address were set.
enum class FillResult { Filled, PersonBlocksDiffer, IntegrityBroken, BadVariant };

// Fills the declaration from eight section texts in section order, adding to what is there.
// Problems are shown through dialogs, except differing person blocks, which change nothing
// silently.
FillResult FillFromSectionTexts(Declaration& d, const std::array<std::string, kSectionCount>& texts,
                                Dialogs& dialogs);

// Information for the receiving office about the system that wrote the text. Never
// holds "[" or "]".
std::string SystemVersionText();
std::string NetVersionList();

extern const char* const kIntegrityMessage; // "Нарушена целостность персональных данных, ..."
