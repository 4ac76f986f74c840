#pragma once
// Opening the tables of one working year for a list or a card: the years a
// form offers (from the working year down to the earliest one AREEDIT
// lists), the year's folder with the files the form needs checked from it
// upwards, and the form's tables opened from that folder through the
// catalogue. The session's areas are never changed: each year's tables
// (its own causals among them) are opened by their own folder. A year
// without an area or with a file missing is reported once, by one of the
// two messages, whatever the form does next.

#include <QString>
#include <QStringList>

#include <vector>

namespace vorn {

class Tabella;

// The smallest ANNO above 0 and below anno_lavoro in AREEDIT, else
// anno_lavoro (AREEDIT missing included).
int Anno_minimo(int anno_lavoro);
// The items of a year combo: "2026", "2025", ... down to minimo.
QStringList Anni_lista(int anno_lavoro, int minimo);

// The message of a year AREEDIT gives no folder.
QString Testo_area_non_inizializzata(int anno);
// The message of a year whose folder lacks a file; oggetto names what the
// form checks ("documenti", "movimenti").
QString Testo_area_errata(int anno, const QString &cartella, const QString &oggetto);

// The data folder of anno: the session's Area_1 for the working year,
// else the year's AREEDIT folder, where each file must be found from it
// upwards. "" after one of the two messages (when messaggi).
QString Cartella_anno_lista(int anno, const QStringList &file, const QString &oggetto, bool messaggi = true);
// The year's AREEDIT folder checked as above, the working year's too.
QString Controlla_area_anno(int anno, const QStringList &file, const QString &oggetto, bool messaggi = true);

// Closes the tables and opens them again through the catalogue, each found
// from cartella upwards. False after the first failure (shown), every
// table closed again.
bool Apri_tabelle_anno(const QString &cartella, const std::vector<Tabella *> &tabelle);

} // namespace vorn
