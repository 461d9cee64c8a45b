#pragma once
// The section text: how the declaration travels in barcodes and save files. Each of the
// eight printed sections has a text made of the person block (the title page) and the
// section's body, in the bracket format:
//   field  "[" value "]"          group  "{" tag "}{" fields "}"
// Values are written verbatim, with no escapes: a value holding "[" or "]" does not read
// back intact.

#include "model/Declaration.h"
#include "model/Dialogs.h"

#include <QString>
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The printed sections in their order.
enum class Section { S1 = 0, S21, S22, S3, S41, S42, S51, S52 };
inline constexpr int kSectionCount = 8;
// "1", "2.1", ... as the section is named on the page.
const char* SectionName(Section s);

// Split result (ta): the fields of a group.
using ta = std::vector<std::string>;

std::string BuildPersonBlock(const Declaration& d);
std::string BuildSectionText(const Declaration& d, Section s);
// The eight section texts, each followed by CR LF.
std::string BuildDeclarationText(const Declaration& d);

// Person block and body of a section text (both empty when a marker is missing).
std::pair<std::string, std::string> SplitPersonBlock(const std::string& text);
// The first group of a text, up to and including the first "]}", and the rest.
std::pair<std::string, std::string> TakeGroup(const std::string& text);
ta SplitBracketFields(const std::string& group);

// The section a section text carries, told by the tag of its body's first group ("1", "211",
// "221", "3", "4.1", ...); nothing when it is no section text.
std::optional<Section> SectionOfText(const std::string& text);

// Puts texts, given in the order they were read, at the sections they carry, so that a reading
// in the wrong order cannot fill one section with another's data. False, with a message naming
// the sections, when a text carries no section, a section is carried by more than one text or
// by none; `placed` is then left as it was.
bool PlaceSectionTexts(const std::vector<std::string>& texts, std::array<std::string, kSectionCount>& placed,
                       QString* error);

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
