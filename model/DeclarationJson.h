#pragma once
// The declaration as JSON (UTF-8), the exchange form of deklaris-cli: every value a string
// as the entry controls hold it; a missing key keeps the default of a new declaration.

#include "model/PostType.h"

#include <QByteArray>
#include <QString>

class Declaration;

// Reads JSON into d (which should be a new declaration). On failure returns false, sets
// error (when given) to a message that names the problem and its place, and leaves d unchanged.
bool DeclarationFromJson(const QByteArray& json, Declaration& d, QString* error);

// Writes every value, row and entry of d, and the derived values under "derived".
QByteArray DeclarationToJson(const Declaration& d);

// The JSON names of the post types, in PostType order ("government", ...).
QString PostTypeJsonName(PostType t);
