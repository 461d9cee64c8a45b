/*
 * Registers the library's two resource sets once, on the first call.
 */
#include "resources/EmbeddedResources.h"

#include <QtGlobal>

static void initAll() {
    Q_INIT_RESOURCE(resources);
    Q_INIT_RESOURCE(public_key);
}

void ensureEmbeddedResources() {
    static const bool done = (initAll(), true);
    (void)done;
}
