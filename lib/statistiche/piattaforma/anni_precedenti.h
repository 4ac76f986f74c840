#pragma once
// The year areas a statistic reads: the first year from the current work
// area, the others from the company's AREEDIT, each with the folder of every
// table asked for (the year's own causals among them: a causal code means
// another causal in another year). Missing years and tables are gathered
// once per run, for one message; the union of one SQL branch per year is
// built here with each table by its bracketed path.

#include "lib/archivi/anni_ditta.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace vorn {

class Tabella;

struct Anno_area
{
    int anno = 0;
    QString cartella;             // the year's folder ("" for the current area)
    bool corrente = false;        // tables searched through the work areas
    QHash<QString, QString> file; // table name (upper case) -> folder holding it

    bool Ha(const QString &tabella) const { return file.contains(tabella.toUpper()); }
    // The folder holding the table, "" when missing.
    QString Cartella_tabella(const QString &tabella) const { return file.value(tabella.toUpper()); }
    // "[folder/NAME]" for the statement, "" when missing.
    QString Sql(const QString &tabella) const;
};

// A table the year's folder (or a folder above it inside Area_dati) does not
// hold.
struct Tabella_mancante
{
    int anno = 0;
    QString tabella;
    QString cartella; // the year's folder, "X" for the current area
};

struct Richiesta_anni
{
    int anno = 0;      // the year read from the current work area
    QList<int> anni{}; // the years to read, in this order (anno among them or not)
    QStringList tabelle{};
};

class Anni_precedenti
{
public:
    // Finds every year's folder and tables: the current year's through the
    // work areas, another's in its AREEDIT folder or a parent up to
    // Area_dati (Leggi_aree_ditta, Cartella_tabella_anno). A year that
    // AREEDIT does not list, lists twice or whose area is unusable is left
    // out (in Anni_esclusi); a missing table leaves that table out of that
    // year.
    void Carica(const Richiesta_anni &richiesta);

    const std::vector<Anno_area> &Anni() const { return m_anni; }
    const QList<int> &Anni_esclusi() const { return m_esclusi; }
    const std::vector<Tabella_mancante> &Mancanti() const { return m_mancanti; }
    bool Areedit_mancante() const { return m_areedit_mancante; }

    // The branches of the years joined by "UNION ALL ": ramo gives the lines
    // of one year's branch, none to leave the year out.
    QStringList Unione(const std::function<QStringList(const Anno_area &)> &ramo) const;

private:
    std::vector<Anno_area> m_anni;
    QList<int> m_esclusi;
    std::vector<Tabella_mancante> m_mancanti;
    bool m_areedit_mancante = false;
};

// The year lookup's own message (year listed twice, folder missing) for
// each year left out; a year AREEDIT does not list is left out in silence.
// areedit: the caller's open AREEDIT, null to open one here.
void Messaggi_anni_esclusi(const QList<int> &anni, Tabella *areedit = nullptr);

// Opens a table of a year shared, with the index files its catalogue entry
// lists (orders as the catalogue numbers them). False when the year lacks
// the table (nothing shown) or the opening failed (shown).
bool Apri_tabella_anno(Tabella &tabella, const Anno_area &anno, const QString &nome, bool con_indici = true);

// True when the folder is a working year of this company: listed in AREEDIT,
// or holding a DITTA whose VAT number is the company's (not blank).
bool Area_della_ditta(const QString &cartella, const QString &partita_iva);

} // namespace vorn
