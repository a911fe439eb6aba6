// Kleine Hilfen für die Fenster des Programms: Dialoge erscheinen mittig über
// dem Fenster, zu dem sie gehören, und ganz auf dessen Bildschirm;
// Auswahllisten sind so breit wie ihr längster Eintrag.
#pragma once

#include <QAbstractItemView>
#include <QComboBox>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QWidget>

#include <algorithm>

// Mittig über dem Fenster der Eltern; ohne Eltern mittig auf dem Bildschirm.
inline void UeberElternZentrieren(QWidget* Fenster) {
    QWidget* Eltern =
        Fenster->parentWidget() != nullptr ? Fenster->parentWidget()->window() : nullptr;
    QScreen* Schirm = Eltern != nullptr ? Eltern->screen() : QGuiApplication::primaryScreen();
    if (Schirm == nullptr) return;
    const QRect Frei = Schirm->availableGeometry();
    QRect Lage = Fenster->frameGeometry();
    Lage.moveCenter(Eltern != nullptr ? Eltern->frameGeometry().center() : Frei.center());
    // Ein Hauptfenster am Rand darf den Dialog nicht aus dem Bild schieben.
    Lage.moveLeft(std::max(Frei.left(), std::min(Lage.left(), Frei.right() + 1 - Lage.width())));
    Lage.moveTop(std::max(Frei.top(), std::min(Lage.top(), Frei.bottom() + 1 - Lage.height())));
    Fenster->move(Lage.topLeft());
}

// Die Auswahlliste zeigt ihren längsten Eintrag ganz, höchstens aber
// Hoechstbreite Punkte breit; die Aufklappliste zeigt jeden Eintrag ganz,
// auch neben ihrem Rollbalken. Nach jedem Füllen aufrufen.
inline void AuswahlbreiteAnpassen(QComboBox* Liste, int Hoechstbreite) {
    const QFontMetrics Masse = Liste->fontMetrics();
    int Text = Masse.horizontalAdvance(QLatin1Char('x')) * 8;
    for (int i = 0; i < Liste->count(); ++i)
        Text = std::max(Text, Masse.horizontalAdvance(Liste->itemText(i)));
    // Was Rahmen, Pfeil und Ränder des Stils vom Textfeld abziehen, an einer
    // Probebreite gemessen; ein Eingabefeld braucht dazu 2 Punkte Rand je
    // Seite und die Schreibmarke, eine feste Liste 1 Punkt je Seite.
    QStyleOptionComboBox Option;
    Option.initFrom(Liste);
    Option.editable = Liste->isEditable();
    Option.frame = Liste->hasFrame();
    Option.subControls = QStyle::SC_All;
    Option.rect = QRect(0, 0, 1000, Liste->sizeHint().height());
    const int Rand = 1000 - Liste->style()
                                ->subControlRect(QStyle::CC_ComboBox, &Option,
                                                 QStyle::SC_ComboBoxEditField, Liste)
                                .width();
    const int Innen = Liste->isEditable() ? 5 : 2;
    Liste->setMinimumWidth(std::min(Text + Innen + Rand, Hoechstbreite));
    QAbstractItemView* Ansicht = Liste->view();
    Ansicht->setMinimumWidth(Ansicht->sizeHintForColumn(0) + 2 * Ansicht->frameWidth() +
                             Liste->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
}
