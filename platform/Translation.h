// The program's texts in the player's language, through GNU gettext (libc's), in the text
// domain "tarnchess". startTranslations runs once at the start of main, before any other
// thread; tr may then be called from any thread. A text marked with N_ where it is defined
// (a table, a menu's name that is also its key) is translated by tr where it is shown; tr
// marks it for xgettext too. Where no catalogue has the text, tr returns it as it is.
#pragma once

#include <string>

// Marks a text for po/tarnchess.pot without translating it here.
#define N_(text) text

namespace tarn {

// Sets LC_MESSAGES from the environment (LANGUAGE, LC_ALL, LC_MESSAGES, LANG, as every desktop
// program) and binds the domain to the catalogues of this program file: those of its build
// tree when it is the build's own program, else <prefix>/share/locale beside its installed place.
// Numbers, dates and every other category stay in the C locale, so files are written alike.
void startTranslations();

// The translation of `text` in the player's language, in UTF-8; `text` itself without one.
const char* tr(const char* text);
std::string tr(const std::string& text);
// The translation of the printf format, filled in: a message with a part that varies, kept
// whole so that a translation may order it as its language does ("%2$s ... %1$s").
std::string trFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The folder whose LL/LC_MESSAGES/tarnchess.mo catalogues startTranslations binds.
std::string localeFolder();

}  // namespace tarn
