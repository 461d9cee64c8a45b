#pragma once
// Makes sure the embedded items (:/PK1, :/BIK, :/OKV, :/fonts/...) are registered. The
// resources live in a static library, so a program calls this once before reading them.

void ensureEmbeddedResources();
