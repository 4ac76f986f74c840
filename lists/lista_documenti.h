#pragma once
// Lista_documenti_base: the frame of the document lookup lists (customer
// orders and quotes, transport documents, invoices, job sheets, contracts,
// supplier orders ...), on the list skeleton of lista_base.h.
//
// The list shows the caller's header table (Tabella_lista) from the record
// the opener left it on. Besides the skeleton's typed seeks, text search,
// advanced filter and layout file it has:
//  - lookup tables by name ("CLIENTI", "FORNITOR", "AGENTI", "DESCCOM",
//    "CAUSAMAG", "MECCANI", "MEZZI", "MEZZITEL", "ARTICOLI", "TAB_TPA",
//    "TRU_NOMI", "TRU_ALBE"): the caller's when it
//    handed an open one over, else the list's own, opened only while a
//    column that reads it is visible (a table that cannot be opened hides
//    its column);
//  - name columns (tag 2 with a lookup table): typing opens the customers,
//    suppliers, agents or mechanics list on the typed name, and the header
//    is sought in the column's order on the code chosen (the first document
//    of the order when the code has none); the text search matches the name
//    as shown, through a sub-select of the lookup table;
//  - typed seeks that find nothing, or a record failing Filtro_seek (the
//    caller's xBase condition), leave the list where it was;
//  - the caller's Filtro_sql added to every text search and advanced filter;
//  - with Ricerca_attiva off only Enter, Esc and F8 act;
//  - the detail grid DBG_DET (layout with detail): F8 shows or hides it; its
//    table is opened only while it is shown and scoped on the current
//    document (of the list, or of the search result); the layout file keeps
//    Dettaglio and DetHeight in [GRIGLIA].
// A list passes its definition, its columns (Colonne), its detail columns
// and key, its ORDER BY lines and its shown values (Testo_colonna).

#include "lists/lista_base.h"
#include "platform/ui/long_operation.h"

#include <array>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace vorn {

struct Parametri_lista_documenti;

class Lista_documenti_base : public Lista_base
{
public:
    struct Impostazione
    {
        Definizione lista;
        bool con_dettaglio = true;     // false: the plain layout (no toolbar, no detail)
        QStringList tabelle_dettaglio; // the rows table first
        // The state letters in words, and the words of any other letter
        // (Descrizione_stato's default).
        std::vector<std::pair<QString, QString>> stati{};
        QString altro_stato{};
        // The text search's orders as Ordine_comune takes them: number,
        // account, date, state, agent (Ordine_ricerca's default; all 0: none).
        std::array<int, 5> ordini{};
    };
    // A document list's definition: name, title, layout file and the hints
    // the document lists share.
    static Definizione Definizione_documenti(const char *nome, const QString &titolo, const char *file);
    // The state letters of an order list (P, E, I) in words.
    static std::vector<std::pair<QString, QString>> Stati_ordine();
    Lista_documenti_base(QWidget *owner, const Impostazione &impostazione);
    ~Lista_documenti_base() override;

    // Hand-over: lookup tables of the caller by name (null or closed: the
    // list's own), the search switch and the conditions.
    void Imposta_parametri(const Parametri_lista_documenti &p);
    void Imposta_tabella_lookup(const QString &nome, Tabella *tabella);
    bool Ricerca_attiva = true;

    // The lookup table in use for a name (the caller's or the list's own),
    // null when neither is open.
    Tabella *Tabella_lookup(const QString &nome) const;

    // Detail grid.
    ui::DataGrid *DBG_DET = nullptr;
    ui::ToolButton *TB_DET = nullptr;
    void TB_DETClick();
    bool Dettaglio_visibile() const;
    Tabella *Tabella_righe() const;                          // the detail's rows table while shown
    std::vector<Tabella *> Tabelle_dettaglio_aperte() const; // all the detail's tables while shown

    // Values of a row of the header (the table's current record or the
    // current row of the search result), by field.
    using Campo_riga = std::function<QVariant(const QString &campo)>;

protected:
    // A typed seek says " Selezione in corso. Attendere ..." while it runs.
    bool Avviso_ricerca = true;
    // A grid in the lists' look (heading and current-row colours) or in the
    // grid's own (false).
    static void Aspetto_lista(ui::DataGrid *griglia, bool lista);

    // Shown value of a column's field; an invalid value shows the field.
    virtual QVariant Testo_colonna(const QString &campo, const Campo_riga &riga) const;
    // State letter in words ("" when none).
    virtual QString Descrizione_stato(const QString &stato) const;
    // ORDER BY line of the text search for an index order ("" = by the
    // searched column).
    virtual QString Ordine_ricerca(int ordine) const;
    // Lookup tables a column reads (default: its source table).
    virtual QStringList Tabelle_colonna(const ui::GridColumn &colonna) const;
    // The lookup table a name column's seek and search use (the transport
    // documents ask customers or suppliers).
    virtual QString Tabella_nome(const ui::GridColumn &colonna) const;

    // Detail: columns, bands, the scope key of the current document, and
    // the value shown for a field of the current line.
    virtual std::vector<ui::GridColumn> Colonne_dettaglio() const { return {}; }
    virtual std::vector<ui::GridBand> Bande_dettaglio() const { return {}; }
    virtual QString Chiave_dettaglio(const Campo_riga &documento) const;
    // A number right-aligned to 6 and a date as yyyymmdd (blank when empty).
    static QString Chiave_documento(const QVariant &numero, const QVariant &data);
    virtual QVariant Valore_dettaglio(const QString &campo, Tabella &righe) const;

    // Helpers for the lists' shown values.
    QString Nome_cliente(const QString &tabella, int mmcc, int ssss) const;
    QString Campo_per_record(const QString &tabella, int record, const char *campo) const;
    QString Descrizione_commessa(int commessa) const;
    // The party letter (CLI_FOR, upper case) of the causal whose record is
    // given; false when that record is missing, deleted or past the end.
    bool Parte_causale(int causale, QString &parte) const;
    // "Selezione per": the name of a party column sought or searched among
    // the customers ("Clienti") or the suppliers (any other answer).
    static QString Chiedi_clienti_fornitori();
    // Opens the list's own table of a name when the caller gave none open.
    bool Prepara_lookup(const QString &nome);
    // The header sought (soft) in an order on a key from its first record;
    // a record that is not the one sought (stesso false) gives the first of
    // the order; a record outside Filtro_seek, or an error, leaves the list
    // where it was. True on the record reached.
    bool Cerca_su_chiave(int ordine, const QString &chiave, const std::function<bool(Tabella &)> &stesso);
    bool Colonna_visibile(const QString &nome) const;
    bool Conversioni_sospese() const;
    // A column of DBG_DET ("DBG_DET" + field) in a band; with a picture the
    // number is shown through it (strip: without the zero decimals).
    static ui::GridColumn Colonna_dettaglio(const char *campo, const char *didascalia, int larghezza, int banda,
                                            const QString &picture = {}, int decimali = 0, bool strip = true);
    // Columns of DBG_LIS that every list builds alike: the number (seek in
    // order 1, never hidden), the date (seek in the order given, 0 none;
    // never hidden), MMCC, SSSS and the name in the account's order, a
    // number through a picture, a total, a centred date, an upper-case text.
    // The codes' headings are empty, or their field names with `con_campo`.
    static ui::GridColumn Colonna_numero(int larghezza);
    static ui::GridColumn Colonna_data(int ordine, int larghezza = 100);
    static std::vector<ui::GridColumn> Colonne_conto(int ordine, const char *tabella, const char *didascalia,
                                                     int larghezza, bool con_campo = false);
    static ui::GridColumn Colonna_picture_lista(const char *campo, const char *didascalia, int larghezza,
                                                const char *picture);
    static ui::GridColumn Colonna_totale(const char *campo, const char *didascalia, int larghezza);
    static ui::GridColumn Colonna_data_lista(const char *campo, const char *didascalia, int larghezza);
    static ui::GridColumn Colonna_maiuscola(const char *campo, const char *didascalia, int larghezza, int tag = 0,
                                            const char *chiave = "", bool centrata = false);
    // Pairs of columns many lists show alike: the state and its
    // description (the state seeks by chiave, tag 1, when given); the job
    // and its description; the agent and his name (seeking in order 5 when
    // cercabile); the grand, taxable and VAT totals.
    static void Aggiungi_stato(std::vector<ui::GridColumn> &c, const char *chiave = "");
    static void Aggiungi_commessa(std::vector<ui::GridColumn> &c);
    static void Aggiungi_agente(std::vector<ui::GridColumn> &c, bool cercabile);
    static void Aggiungi_totali(std::vector<ui::GridColumn> &c, int larghezza_imponibile = 110);
    // The ORDER BY line of the text search for the orders every list
    // shares: by number, by account, by date, by state, by agent (0 = the
    // list has no such order).
    static QString Ordine_comune(int ordine, int numero, int conto, int data, int stato = 0, int agente = 0);
    // The detail's first columns (kind, article, description, unit, VAT
    // code; kind, unit and VAT code centred when asked) and its discount
    // columns (with the commission in its own band when
    // banda_provvigione >= 0).
    static std::vector<ui::GridColumn> Colonne_riga(bool centrate = true);
    static void Aggiungi_sconti(std::vector<ui::GridColumn> &c, int banda, int banda_provvigione);
    // A quantity column of the detail (three decimals) and the price and
    // amount columns (the amount right-aligned) in a band.
    static ui::GridColumn Colonna_quantita(const char *campo, const char *didascalia, int banda);
    static void Aggiungi_prezzo_importo(std::vector<ui::GridColumn> &c, int banda);
    // Shown in upper case, whatever is stored.
    static void Maiuscola(ui::GridColumn &c);
    // A line's amount as the detail shows it: "garanzia" for a warranty line
    // (when asked), the words of the units SM, OM and IM (IM only when
    // asked), else the amount with two decimals.
    static QString Importo_dettaglio(Tabella &righe, bool garanzia, bool om_a_costo);
    // The state letter of a row, trimmed and in upper case.
    static QString Stato_riga(const Campo_riga &riga);

    // Skeleton steps.
    void Mostra_form() override;
    void Chiudi_form() override;
    QVariant Valore_cella(const QString &campo) const override;
    QVariant Valore_risultato(const QString &campo, const SqlRowSet &riga) const override;
    void Riga_corrente() override;
    void Prepara_ricerca(const ui::GridColumn &colonna, Ricerca &ricerca) const override;
    bool Tasto_form(ui::DataGrid *griglia, QKeyEvent *e) override;
    void Dopo_scelta_colonne() override;
    void Leggi_impostazioni(bool finestra) override;
    bool Scrivi_impostazioni(QString &errore) override;
    bool Cerca_digitato(const ui::SeekRequest &richiesta, QString *errore) override;
    bool Info_campo(const QString &campo, char &tipo, int &larghezza, int &decimali) const override;
    bool Ricerca_consentita() const override { return Ricerca_attiva; }
    void Scelta_colonne(bool aperta) override;
    void Misura_ricerca() override;

private:
    struct Stato;
    std::unique_ptr<Stato> d;
    Impostazione m_impostazione;

    void Prepara_colonne();
    bool Apri_dettaglio();
    void Chiudi_dettaglio();
    void Carica_dettaglio();
    bool Cerca_per_nome(const ui::GridColumn &colonna, const QString &testo);
    bool Tasto_dettaglio(QKeyEvent *e);
    void Misura_griglie(int ricerca, int dettaglio);
};

// The body of a document list's hook: frees an earlier instance held in the
// form's program-wide pointer, creates the form with the opener's
// parameters, shows it over the header and frees it after the choice.
int Esegui_lista_documenti(Lista_documenti_base &lista, Parametri_lista_documenti &p);
template <class T> int Mostra_lista_documenti(T *&slot, Parametri_lista_documenti &p)
{
    ui::freeForm(slot);
    {
        ui::BusyCursor attesa;
        slot = new T(Proprietario_lista());
    }
    const int scelto = Esegui_lista_documenti(*slot, p);
    ui::freeForm(slot);
    return scelto;
}

} // namespace vorn
