// gettext from libc. Two of its habits need care: it ignores LANGUAGE while LC_MESSAGES is
// the plain C locale (the case when LANG is unset, or names a locale this system has not
// generated), and it converts translations into the locale's character set, which for the C
// locale is ASCII, turning "zurücknehmen" into "zur?cknehmen". So a plain C LC_MESSAGES
// becomes C.UTF-8 when the environment asks for a language, and the domain is bound to UTF-8,
// which is what the font draws.
#include "platform/Translation.h"

#include <libintl.h>

#include <clocale>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/ResourcePath.h"

// TARN_LOCALE_FROM_PROGRAM is the path from the installed program folder to the installed
// catalogues; TARN_BUILD_TREE the build folder, whose programs use its locale/ instead.

namespace tarn {
namespace {

constexpr const char* domain = "tarnchess";

bool isPlainC(const char* name) {
    return !name || !*name || std::strcmp(name, "C") == 0 || std::strcmp(name, "POSIX") == 0;
}

// The first of the variables that name the messages' locale which is set, as libc reads them.
const char* environmentLocale() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) return value;
    }
    return nullptr;
}

}  // namespace

std::string localeFolder() {
    const std::string program = programFolder();
    if (program.empty()) return {};
    const std::string tree = TARN_BUILD_TREE;
    if (program.compare(0, tree.size() + 1, tree + "/") == 0) return tree + "/locale";
    return program + "/" + TARN_LOCALE_FROM_PROGRAM;
}

void startTranslations() {
    const char* messages = std::setlocale(LC_MESSAGES, "");
    if (isPlainC(messages)) {
        const char* language = std::getenv("LANGUAGE");
        const char* wanted = environmentLocale();
        if ((language && *language) || !isPlainC(wanted)) std::setlocale(LC_MESSAGES, "C.UTF-8");
        // A locale named in LANG that the system lacks still says the language: libc would
        // have fallen back to C and English, so it is handed on as LANGUAGE (without its
        // character set, "de_DE.UTF-8" as "de_DE", which libc also tries as "de").
        if (!(language && *language) && !isPlainC(wanted)) {
            std::string name = wanted;
            name = name.substr(0, name.find_first_of(".@"));
            ::setenv("LANGUAGE", name.c_str(), 1);
        }
    }
    const std::string folder = localeFolder();
    if (!folder.empty()) bindtextdomain(domain, folder.c_str());
    bind_textdomain_codeset(domain, "UTF-8");
}

const char* tr(const char* text) {
    // An empty msgid would return the catalogue's header.
    return text && *text ? dgettext(domain, text) : text;
}

std::string tr(const std::string& text) { return tr(text.c_str()); }

std::string trFormat(const char* format, ...) {
    const char* translated = tr(format);
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    const int length = std::vsnprintf(nullptr, 0, translated, args);
    va_end(args);
    std::string text;
    if (length > 0) {
        text.resize(std::size_t(length) + 1);
        std::vsnprintf(text.data(), text.size(), translated, again);
        text.resize(std::size_t(length));
    }
    va_end(again);
    return text;
}

}  // namespace tarn
