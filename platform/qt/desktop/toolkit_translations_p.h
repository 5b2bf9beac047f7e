// The toolkit's own texts (context menus, "Show Details...", the calendar) in the user's
// language.
#pragma once

#include <QLocale>

// Replaces the toolkit's translations with those for `locale`; false when it has none.
bool LoadToolkitTranslations(const QLocale& locale);
