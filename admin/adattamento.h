#pragma once
// Adaptation of one work area to the program's data revision: the catalogue
// refresh, the tables the revision creates, the structure changes of the
// existing tables (read into __STRUCT.DBF, edited, rebuilt by field name),
// the two data conversions, the full index rebuild and the revision file.
//
// A table rebuild never touches the table until its new copy is complete:
// the new file is made and filled as __N<name>.DBF beside it, then the old
// files are moved aside to __<name>.DBF/.DBT, the new ones take the name and
// the old ones are deleted. A run killed at any point leaves either the old
// table, or the old one aside without the new one (given its name back by
// the next rebuild of that table), or the complete new one.
//
// No widgets: the form passes a view for its status bar, panels and gauge.

#include "lib/archivi/archivi.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QProgressBar;

namespace vorn {

// Revision of the data structures this program writes: kDataRevision.
QString Revisione_corrente();
// REVISIONE of <area>/RevVorn.ini, section Vornwin, trimmed ("" when missing).
QString Leggi_revisione_area(const QString &area);
bool Scrivi_revisione_area(const QString &area, const QString &revisione);

class Adattamento
{
public:
    struct Vista
    {
        virtual ~Vista() = default;
        virtual void Stato(const QString &) {}
        virtual void Pannello_ditta(const QString &) {}
        virtual void Pannello_exp(const QString &) {}
        virtual void Pannello_indice(const QString &) {}
        virtual QProgressBar *Gauge() { return nullptr; }
    };

    // One edit of a table's structure.
    struct Modifica
    {
        enum Tipo { Aggiungi, Allarga, Sostituisci, Rimuovi } tipo;
        const char *campo; // the field added, widened, removed, or the new one
        char genere = 'C';
        int larghezza = 0;
        int decimali = 0;
        const char *vecchio = nullptr; // Sostituisci: the field replaced
    };

    explicit Adattamento(Vista *vista = nullptr);
    ~Adattamento();

    Tabella TABM1{QStringLiteral("TABM1")}, TABM2{QStringLiteral("TABM2")};
    Tabella TABELLA{QStringLiteral("TABELLA")}, TABMOD{QStringLiteral("TABMOD")};

    QString Elenco_tabelle_modificate;
    bool Catalogo_articoli_modificato = false;
    bool Fallito = false;

    // Opens TABELLA exclusively on folder/file and TABMOD on its structure
    // copy <AREA COMUNE 2>/__STRUCT.DBF. False leaves both closed.
    bool Apri_struttura_tabella(const QString &file_dbf, const QString &cartella);
    // Applies one edit to TABMOD (existence asked of TABELLA); true when the
    // structure changed.
    bool Applica(const Modifica &m);
    // Rebuilds <folder>/<name>.DBF under __STRUCT.DBF, copying by field name;
    // deleted records are dropped with mantieni_cancellati 0, kept (with their
    // record numbers) with 1. TABELLA and TABMOD must be closed.
    bool NV_MODIFICA(const QString &nome, const QString &cartella, bool mantieni_cancellati);
    // One change step of an existing table (skipped when it is nowhere).
    // aggiunti receives the fields added. False stops the adaptation.
    bool Modifica_tabella(const QString &nome, const std::vector<Modifica> &modifiche, bool mantieni_cancellati,
                          QStringList *aggiunti = nullptr);
    // The steps of the revision in their order; false at the first failure.
    bool Passi_revisione();
    // Full index rebuild: what the adaptation changed or what does not
    // match the catalogue. False when some index could not be built.
    bool NV_CREAINDICI();
    // One area (Area_1 and Area_2 set to it): steps, index rebuild,
    // messages, revision written. False when the adaptation failed.
    bool Adatta();
    void Chiudi();

private:
    bool Crea_tabella(const char *nome, const QString &cartella, const std::vector<Modifica> &campi, bool elenca);
    bool Converti(const QString &file, const QString &errore, const QString &pannello,
                  const std::function<void()> &riga);
    bool Converti_assegni();
    bool Converti_nature_iva();
    void Stato(const QString &t);
    void Exp(const QString &t);
    void Indice(const QString &t);
    void Gauge(int valore, int massimo = 100);
    Vista *m_vista;
    Vista m_nulla;
};

} // namespace vorn
