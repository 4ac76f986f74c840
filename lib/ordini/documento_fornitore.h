#pragma once
// What supplier orders and quotes share while they are entered: the line
// buffer and tables (Documento_base), the running totals of the live lines
// and a line's amount, the quantity field of the lines ("QTAORD" on orders,
// "QTA" on quotes), the line kinds the document takes, and the control a
// refused save names. Each document keeps its own header, loading, save and
// deletion.

#include "lib/archivi/archivi.h"
#include "lib/documenti/documento_base.h"
#include "lib/documenti/ordini_prezzi.h"
#include "lib/ordini/documenti_fornitori.h"

#include <QString>

#include <functional>

namespace vorn {

// What a line added to a supplier document gives, besides its quantities.
struct Riga_fornitore
{
    QString tipo = QStringLiteral("A");
    QString articolo, desc, um, iva;
    double prezzo = 0, sconto1 = 0, sconto2 = 0, scontolist = 0, importo = 0;
};

class Documento_fornitore : public Documento_base
{
public:
    Totali_correnti correnti;
    QString campo_errore;
    // The status line of a save while it writes (" Aggiornamento Ordine n°
    // ... in corso..."); none by default.
    std::function<void(const QString &)> stato;
    int numero_proposto = 0;

    // The number the last successful save gave the document (0 before).
    int Numero_salvato() const { return m_numero_salvato; }

    // Loads the stored document numero of data (Carica_record); false
    // when it is missing.
    bool Carica(int numero, const QDate &data);
    // Loads the stored document at its header record: the header taken
    // (its record locked, waited for), then read with its lines; false
    // when the wait was given up or the document cannot be read, the
    // document begun anew.
    bool Carica_record(uint32_t record);

    // The buffer's quantity field.
    const char *Campo_quantita() const { return m_campo_qta; }
    // The line kinds the document takes ("AMV" orders, "AV" quotes).
    const QString &Tipi_riga() const { return m_tipi; }

    // The current buffer line out of ('-') or into ('+') the running totals;
    // '+' also stores its IMPORTO. Result: the line's goods amount.
    double Importo_dettaglio(char segno);

    // What the article data of a line depend on.
    struct Fornitore_riga
    {
        int mmcc = 0, ssss = 0;         // the document's supplier
        bool costo_da_fornitore = true; // TAB_MAG COSTODAFOR not "N"
        QString lingua{};               // translation language ("" none)
    };
    // The current buffer line filled from the current record of ARTICOLI
    // (tipo blank or "A"), MEZZI ("M", when the document takes vehicles) or
    // ARTVAR ("V"): the line blanked but for RECARTPRE, TIPOPRE, PUNTA and
    // ELIMINATO, then code, description, unit, VAT code, proposed cost and
    // discounts (articles: the purchase cost of Prezzi_ordine::Acquisto),
    // item record. The running totals are the caller's. False: any other
    // kind, nothing written. seconda_descrizione receives a translation's
    // second line (a descriptive line to add after it).
    bool Dati_articolo(const QString &tipo, const Fornitore_riga &f, QString *seconda_descrizione = nullptr);
    // The tables a purchase cost reads (Prezzi_ordine::Acquisto); the
    // customer ones are chiusa, a table never opened.
    Tabelle_prezzi Tabelle_acquisto(Tabella &chiusa);
    // The current line blanked but for its last four fields.
    void Azzera_riga();
    // A descriptive line (".3", "V") appended with testo, committed.
    void Accoda_descrittiva(const QString &testo);

protected:
    Documento_fornitore(const char *campo_qta, const QString &tipi) : m_campo_qta(campo_qta), m_tipi(tipi) {}
    // A line appended to the buffer with the record of its item, sought in
    // tabella(kind), and quantita's fields (on the line, before its commit).
    // A special code is a "V" line of no item. False, nothing appended: a
    // kind the document does not take, or a blank or unknown code.
    bool Accoda_riga_fornitore(const Riga_fornitore &riga, const std::function<Tabella &(const QString &)> &tabella,
                               const std::function<void(Tabella &)> &quantita);
    ~Documento_fornitore() = default;
    // What a load takes, given once by the class's constructor: the
    // headers and their lines, how the lock window names the document,
    // the beginning anew, and the reading of a taken header (its record,
    // number and date; false when the load is given up).
    struct Caricamento_fornitore
    {
        Tabella *testate = nullptr, *righe = nullptr;
        QString documento;
        std::function<void()> nuovo;
        std::function<bool(uint32_t, int, const QDate &)> leggi;
    };
    void Usa_caricamento(Caricamento_fornitore caricamento) { m_caricamento = std::move(caricamento); }
    // The header fields orders and quotes share, read from the current
    // record of o (STATO is read by quotes only).
    template <class T> static void Leggi_testata_comune(const Tabella &o, T &t);
    // The header at record of o taken under reg for a rewrite, its sigla
    // (in campo_sigla) and the fields orders and quotes share written.
    template <class T>
    static void Scrivi_testata_comune(Registrazione &reg, Tabella &o, uint32_t record, const char *campo_sigla,
                                      const T &t);
    static void Prendi_testata_da_scrivere(Registrazione &reg, Tabella &o, uint32_t record);
    // Each buffer line up to the end: riga(i, via, punta), the line gone
    // (Riga_rimossa_fornitore) and its stored record (modifica only, else
    // 0). False from riga stops there.
    bool Per_riga_buffer(bool modifica, const std::function<bool(uint32_t, bool, uint32_t)> &riga);
    // The number a new document is offered: the counter of TAB_MAG's first
    // record + 1 (1 without the record), read afresh.
    static int Numero_proposto_fornitore(Tabella &tab_mag, const char *contatore);

    // The opening: chiudi, the archives of x and its line buffer
    // (Apri_tabelle_fornitore; chiudi again when it fails), then nuovo.
    static bool Apri_fornitore(Archivi_documento &x, Tabella &righe, const QString &file,
                               const std::function<void()> &chiudi, const std::function<void()> &nuovo);
    // What a save or deletion names and takes.
    struct Archivio_fornitore
    {
        Tipo_documento_fornitore tipo;
        Tabella &testate, &righe, &tab_mag;
        const char *campo; // the control a refused save or deletion names
        QString nome;      // "Ordine", "Preventivo"
        uint32_t caricato; // the loaded header (0: a new document)
        // A record held beside the header while the document is on screen.
        Tabella &collegato;
        uint32_t record_collegato = 0;
    };
    // "<nome> Fornitore n° <numero> del <data>".
    static QString Nome_documento_fornitore(const Archivio_fornitore &a, int numero, const QDate &data);
    // Under the save or deletion locks: the stored document is as loaded,
    // else the refusal is shown.
    bool Copia_invariata(const Archivio_fornitore &a, int numero, const QDate &data) const;
    // The save: checks, locks (righe whole, the loaded header or TAB_MAG
    // record 1, then altri_blocchi), number (the loaded copy unchanged, or
    // prima_del_numero then a free number), a new header appended, scrivi
    // (the lines and the header at record), then the document done.
    // numero: the typed number, the saved one after success.
    bool Salva_fornitore(const Archivio_fornitore &a, int &numero, QDate data, const std::function<bool()> &controlli,
                         const std::function<void(Blocchi_documento &)> &altri_blocchi,
                         const std::function<bool()> &prima_del_numero,
                         const std::function<bool(Registrazione &, int, const QDate &, uint32_t)> &scrivi);
    // The deletion of the loaded document: each stored line (after
    // togli_riga, when given, has taken it out of its item) and the header
    // deleted, then dopo.
    bool Elimina_fornitore(const Archivio_fornitore &a, int numero, QDate data,
                           const std::function<void(Blocchi_documento &)> &altri_blocchi,
                           const std::function<bool(uint32_t)> &togli_riga,
                           const std::function<void(Registrazione &)> &dopo);

    int m_numero_salvato = 0;
    // Saved or deleted: nothing more until the next Nuovo or load.
    bool m_concluso = false;
    // The header and the stored lines as loaded (the stale-copy check).
    Copia_caricata_fornitore m_copia;

private:
    Caricamento_fornitore m_caricamento;
    const char *m_campo_qta;
    QString m_tipi;
};

template <class T> void Documento_fornitore::Leggi_testata_comune(const Tabella &o, T &t)
{
    t.mmcc = o.GetInteger("MMCC");
    t.ssss = o.GetInteger("SSSS");
    t.pagamento = o.GetInteger("PAGAMENTO");
    t.scontopag = o.GetDouble("SCONTOPAG");
    t.note = o.GetTrimString("NOTE");
    t.nsrif = o.GetTrimString("NSRIF");
    t.vsrif = o.GetTrimString("VSRIF");
    t.esenzione = o.GetTrimString("ESENZIONE");
    t.commessa = o.GetLong("COMMESSA");
}

template <class T>
void Documento_fornitore::Scrivi_testata_comune(Registrazione &reg, Tabella &o, uint32_t record,
                                                const char *campo_sigla, const T &t)
{
    Prendi_testata_da_scrivere(reg, o, record);
    o.ReplaceString(campo_sigla, t.sigla);
    o.ReplaceString("STATO", t.stato);
    o.ReplaceDouble("MMCC", t.mmcc);
    o.ReplaceDouble("SSSS", t.ssss);
    o.ReplaceDouble("PAGAMENTO", t.pagamento);
    o.ReplaceDouble("SCONTOPAG", t.scontopag);
    o.ReplaceString("NOTE", t.note);
    o.ReplaceString("NSRIF", t.nsrif);
    o.ReplaceString("VSRIF", t.vsrif);
    o.ReplaceString("ESENZIONE", t.esenzione);
    o.ReplaceLong("COMMESSA", t.commessa);
}

} // namespace vorn
