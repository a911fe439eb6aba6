/*
 * Loads Qt's German texts from Qt's translations path into the application and returns false when
 * they cannot be loaded.
 */
#include "app/Uebersetzung.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

bool QtTexteDeutschLaden(QCoreApplication& App) {
    auto* Uebersetzer = new QTranslator(&App);
    if (!Uebersetzer->load(QStringLiteral("qtbase_de"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // A translator that failed to load is deleted so that it does not stay alive as a child of
        // App.
        delete Uebersetzer;
        return false;
    }
    QCoreApplication::installTranslator(Uebersetzer);
    return true;
}
