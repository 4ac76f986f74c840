/*
 * Holds one workshop sheet while it is edited and moves it between memory and the tables: the
 * header in testata, the lines in a buffer shaped like OFFMOV, the working times in one shaped
 * like OFFTEMPO. Apri must succeed first; then Nuovo clears everything and Carica_record fills it
 * from a stored sheet. Importo_dettaglio and OreMin_dettaglio keep the running totals in step with
 * each row added or changed. Salva, Elimina and Cambia_stato describe their locks, the re-check
 * and the writes as steps for Esegui_registrazione. After a successful save or deletion, concluso
 * refuses further writing until Nuovo runs again.
 */
#include "lib/officina/scheda_lavoro.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/conversioni.h"
#include "lib/controlli/orologio.h"
#include "lib/documenti/archivi_cliente.h"
#include "lib/documenti/base/archivi_documento.h"
#include "lib/documenti/base/blocchi_documento.h"
#include "lib/documenti/base/controlli_righe_documento.h"
#include "lib/documenti/base/importi.h"
#include "lib/documenti/base/prezzi.h"
#include "lib/documenti/base/riepilogo_iva.h"
#include "lib/documenti/documento_base.h"
#include "lib/documenti/registrazione.h"
#include "lib/documenti/righe_cliente.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/finestre_condivise.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/interfaccia/password_amministratore.h"
#include "lib/liste/ricerche_documenti.h"
#include "lib/officina/file_officina.h"
#include "lib/registrazioni/officina_movimento.h"
#include "lib/registrazioni/righe_prelievo.h"
#include "lib/registrazioni/schede_officina.h"

#include "lib/controlli/orologio.h"
#include "platform/table/table_error.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <map>
#include <set>

namespace vorn {

namespace {

// The work fields of _OFFMOV after OFFMOV's own (PUNTA and ELIMINATO follow).
constexpr std::initializer_list<Campo_lavoro> Campi_buffer_scheda = {
    {"RECART", 'N', 6, 0},    {"TIPOCODICE", 'N', 1, 0},  {"TIPOINP", 'N', 1, 0},   {"DESCSTA", 'C', 90, 0},
    {"DEPART", 'N', 6, 0},    {"SELEZIONA", 'N', 1, 0},   {"IMMAGINE", 'C', 30, 0}, {"CODICEBAR", 'C', 20, 0},
    {"CLIART", 'C', 20, 0},   {"UBICAZIONE", 'C', 20, 0}, {"BLOCCA", 'N', 1, 0},    {"RECARTPRE", 'N', 6, 0},
    {"DEPARTPRE", 'N', 6, 0}, {"TIPOPRE", 'C', 1, 0},     {"GRUPPO", 'C', 10, 0},   {"PROVV", 'N', 5, 2},
    {"NLOTTO", 'C', 20, 0},
};

// Holds a character outside ASCII, so it has to be turned into a QString with fromUtf8.
constexpr const char *Riga_n = ", alla Riga N° ";

// A row can be out of the sheet in two ways, deleted in the buffer or still there but marked in
// ELIMINATO. Loops over the buffers have to test both.
bool rigaTolta(const Table &b)
{
    return b.IsDeleted() || b.GetInteger("ELIMINATO") == 1;
}

// Reads a field that holds a record number, 0 meaning none. A negative value becomes 0; a bare
// cast would turn it into a huge record number.
uint32_t recordCampo(const Table &t, const char *campo)
{
    return uint32_t(std::max(0, t.GetInteger(campo)));
}

QString spunta(bool si)
{
    return si ? QStringLiteral("X") : QString();
}

// The reading side of spunta: X is what gets written, but any text that is not blank counts as
// ticked.
bool spuntato(const Table &t, const char *campo)
{
    return !t.GetTrimString(campo).isEmpty();
}

// Lines whose amount is taken as stored: ".1", ".3", ".5".
bool importoMemorizzato(const QString &speciale)
{
    return speciale == u".1" || speciale == u".3" || speciale == u".5";
}

// A field of the sheet's causal (read afresh), "" without one.
QString campoCausaleScheda(Tabella &causamag, int causale, const char *campo)
{
    causamag.Refresh();
    // The causal is its record number in CAUSAMAG. With none chosen, or a record no longer live,
    // the empty result reads as no rule in the callers.
    if (causale <= 0 || !Record_vivo(causamag, uint32_t(causale)))
        return {};
    return Campo_maiuscolo(causamag, campo);
}
} // namespace

bool Lavoro_spuntato(const QString &lavori, int voce, char s)
{
    // Each of the 15 items has three positions, for S, C and R in this order: item 2 with C is at
    // 3 x 1 + 1 = 4, counted from 0. A text too short to reach the position counts as not ticked.
    const int scarto = s == 'S' ? 0 : s == 'C' ? 1 : s == 'R' ? 2 : -1;
    if (voce < 1 || voce > 15 || scarto < 0)
        return false;
    const int pos = 3 * (voce - 1) + scarto;
    // Any of the three letters ticks the position.
    return pos < lavori.size() && QStringLiteral("SCR").contains(lavori.at(pos));
}

void Spunta_lavoro(QString &lavori, int voce, char s, bool attiva)
{
    const int scarto = s == 'S' ? 0 : s == 'C' ? 1 : s == 'R' ? 2 : -1;
    if (voce < 1 || voce > 15 || scarto < 0)
        return;
    // Padded or cut to exactly 45 characters before the write, so the highest index, 3 x 14 + 2 =
    // 44, always exists.
    lavori = lavori.leftJustified(45, QLatin1Char(' '), true);
    lavori[3 * (voce - 1) + scarto] = attiva ? QLatin1Char(s) : QLatin1Char(' ');
}

// The tables and the state of the loaded sheet, kept apart from the public class; the archives
// shared by customer documents come from the base.
struct Scheda_lavoro::Impl : Archivi_cliente
{
    Impl() : Archivi_cliente(QStringLiteral("_OFFMOV")) {}

    Tabella meccani{QStringLiteral("MECCANI")}, officina{QStringLiteral("OFFICINA")}, offmov{QStringLiteral("OFFMOV")},
        offtempo{QStringLiteral("OFFTEMPO")}, mezzitel{QStringLiteral("MEZZITEL")};
    Tabella tempi{QStringLiteral("_OFFTEM")}, telai{QStringLiteral("_TELAI")};

    // Stays 0 until a save succeeds, and is set back to 0 when the next save starts.
    uint32_t record_salvato = 0;
    // concluso is set once the sheet has been saved or deleted, so the same contents cannot be
    // written twice. sola_lettura is set when the header record could not be locked on loading.
    bool concluso = false, sola_lettura = false;
    QString stato_caricato; // OFFICINA.STATO as loaded, upper case
    // The key of the loaded sheet: number, date and causal never change.
    int numero_caricato = 0, causale_caricata = 0;
    QDate data_caricata;
    // Read under the save or deletion locks.
    QString stato_memorizzato;

    std::vector<Tabella *> tabelle_proprie() override { return {&meccani, &mezzitel, &officina, &offmov, &offtempo}; }
    std::vector<Tabella *> altre_tabelle_lavoro() override { return {&tempi, &telai}; }

    // _TELAI in the work area, indexed on the frame.
    bool apriTelai()
    {
        if (!Apri_tabella_lavoro(telai, QStringLiteral("_TELAI.DBF"),
                                 {{"TELAIO", 'C', 20, 0},
                                  {"MARCA", 'C', 15, 0},
                                  {"MODELLO", 'C', 15, 0},
                                  {"COLORE", 'C', 15, 0},
                                  {"MOTORE", 'C', 10, 0},
                                  {"TARGA", 'C', 15, 0},
                                  {"ANNO", 'N', 4, 0},
                                  {"DATAINIGAR", 'D', 8, 0},
                                  {"DATAREV", 'D', 8, 0}}))
            return false;
        try {
            // The index is on the upper-cased frame, which Telaio_cliente relies on. A table error
            // is shown and becomes false, so Apri closes what it had opened instead of letting the
            // exception through.
            telai.Index(QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("_TELAI.NTX")).toStdString(),
                        QStringLiteral("UPPER(TELAIO)"));
            telai.SetOrder(1);
        } catch (const TableError &e) {
            Mostra_errore_tabella(e);
            return false;
        }
        return true;
    }

    QString documento(int numero, const QDate &data) const
    {
        return QStringLiteral("Scheda Officina n° ") + QString::number(numero) + QStringLiteral(" del ") +
               Data_testo(data);
    }

    // The last number given out, read from the first record of TAB_MAG; without a record it is 0,
    // which makes the first sheet number 1.
    int contatore()
    {
        tab_mag.Refresh();
        tab_mag.GoTop();
        return tab_mag.Eof() ? 0 : tab_mag.GetLong("LAVORAZION");
    }

    // A stored sheet of that number, of any date and causal.
    bool numeroUsato(int numero)
    {
        // The index key goes on after the six characters of the number, so the seek lands on the
        // first record of that number and the loop passes over deleted ones until the number
        // changes.
        officina.Refresh();
        officina.SetOrder(1);
        officina.SetSoftSeek(true);
        officina.Seek(Numero_con_spazi(numero, 6));
        officina.SetSoftSeek(false);
        for (; !officina.Eof() && officina.GetLong("NUMERO") == numero; officina.Skip(1))
            if (!officina.IsDeleted())
                return true;
        return false;
    }

    // A typed number: free on every date and not above the counter.
    bool numeroDigitato(int numero)
    {
        // Runs twice for a typed number, in Controlli and again in the numbering step of Salva,
        // because another workstation may take the number in between.
        if (numeroUsato(numero)) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Scheda già presente in archivio"));
            return false;
        }
        // A number above the counter would later be reached by the automatic numbering: with the
        // counter at 120, a typed 150 would block the thirtieth new sheet from then.
        if (numero > contatore()) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! N° Scheda maggiore di quello esistente in tabella"));
            return false;
        }
        return true;
    }

    // The next number off the counter (held), refused rather than skipped.
    int numeroAutomatico()
    {
        // Returns 0 after showing the reason when no number can be given. The counter itself is
        // not written here but in the writing step of Salva.
        const int n = contatore() + 1;
        if (n <= 0) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nIl Numero Scheda assegnato in automatico è inferiore o "
                                            "uguale a zero.\n\nImpossibile proseguire."));
            return 0;
        }
        // Sheet numbers are sought in six characters, so 999999 is the last that fits the key.
        if (n >= 1000000) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nSuperato il limite numerazione delle schede officina.\n"
                                            "Impossibile proseguire."));
            return 0;
        }
        if (numeroUsato(n)) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nIl Numero Scheda assegnato in automatico è già presente "
                                            "in archivio.\n\nVerificare e ripristinare il contatore in Tabella "
                                            "Magazzino.\n\nImpossibile confermare la scheda."));
            return 0;
        }
        return n;
    }

    // The stored lines of the sheet (number, date, causal).
    std::vector<uint32_t> righeMemorizzate(int numero, const QDate &data, int causale)
    {
        // The list is built whole before it is returned, so callers may change or delete the
        // records without disturbing the walk. The search goes by number and date, hence the
        // separate test of the causal.
        std::vector<uint32_t> r;
        for (const uint32_t rec : Record_documento_cliente(offmov, numero, data)) {
            offmov.Go(rec);
            if (!offmov.IsDeleted() && offmov.GetInteger("CODCAUSA") == causale)
                r.push_back(rec);
        }
        return r;
    }

    // Working times are found by number alone: the date in OFFTEMPO is the day of the work, not
    // that of the sheet.
    std::vector<uint32_t> tempiMemorizzati(int numero)
    {
        std::vector<uint32_t> r;
        offtempo.Refresh();
        offtempo.SetOrder(1);
        offtempo.SetSoftSeek(true);
        offtempo.Seek(Numero_con_spazi(numero, 6));
        offtempo.SetSoftSeek(false);
        for (; !offtempo.Eof() && offtempo.GetLong("NUMERO") == numero; offtempo.Skip(1))
            if (!offtempo.IsDeleted())
                r.push_back(offtempo.RecNo());
        return r;
    }

    // Takes away or puts back what the stored lines of a sheet commit of the articles. It works
    // from OFFMOV, so it has to run before those lines change when taking away, and after they are
    // written when putting back.
    bool impegno(int numero, const QDate &data, int causale, Impegno_officina modo)
    {
        return Aggiorna_impegno_officina(articoli, offmov, false, numero, data, causale, modo);
    }

    // The loaded sheet's number, date, causal and the ARTICOLI records of
    // its stored lines (the locks of their commitment).
    struct Caricata
    {
        int numero;
        QDate data;
        int causale;
        std::vector<uint32_t> articoli;
    };
    // Uses the key kept at loading, not the header fields, which may have been edited since.
    Caricata caricata()
    {
        return {numero_caricato, data_caricata, causale_caricata,
                Articoli_impegno_officina(articoli, offmov, false, numero_caricato, data_caricata, causale_caricata)};
    }
    // The locks of the articles and of the header record. The order of the
    // calls is not the order taken: Blocchi_documento takes every lock in
    // the one global lock order.
    void blocchiCaricata(Blocchi_documento &blocchi, const std::vector<uint32_t> &memorizzati, uint32_t record)
    {
        for (const uint32_t a : memorizzati)
            blocchi.Record(articoli, a);
        blocchi.Record(officina, record);
    }

    // Under the locks: the stored header as loaded, else the refusal shown.
    bool copiaValida(uint32_t record_testata)
    {
        // The record number alone proves nothing, so number, date and causal are compared too
        // before the record is taken for the loaded sheet.
        officina.Refresh();
        if (!Record_vivo(officina, record_testata) || officina.GetLong("NUMERO") != numero_caricato ||
            officina.GetDate("DATA") != data_caricata || officina.GetInteger("CODCAUSA") != causale_caricata) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nScheda eliminata da altro utente.\n\nImpossibile "
                                            "effettuare variazioni."));
            return false;
        }
        // Kept for the writing step, which decides from the state found now, not from the one
        // loaded, whether a commitment has to be taken away.
        stato_memorizzato = officina.GetTrimString("STATO").toUpper();
        // What matters is whether the sheet has become invoiced, or has ceased to be, since it was
        // loaded. A change between two other states passes, because the same lines may still be
        // written.
        if ((stato_memorizzato == u"F") != (stato_caricato == u"F")) {
            Mostra_messaggio(
                QStringLiteral("ATTENZIONE ! Scheda già contabilizzata. Impossibile effettuare modifiche"));
            return false;
        }
        return true;
    }
};

// The base class gets the name of the counter field and that of the quantity field. The archives
// are handed to it in the body, once the Impl exists.
Scheda_lavoro::Scheda_lavoro() : Documento_cliente("LAVORAZION", "QTA"), d(std::make_unique<Impl>())
{
    Usa_archivi_cliente(*d);
}

Scheda_lavoro::~Scheda_lavoro()
{
    // Closes the tables while the Impl still exists; the members are destroyed after this body.
    Chiudi();
}

Tabella &Scheda_lavoro::Tempi()
{
    return d->tempi;
}

bool Scheda_lavoro::Fatturata() const
{
    // Goes by the state as loaded, not by testata.stato, so editing the header cannot turn an
    // invoiced sheet into an editable one.
    return Caricato() && d->stato_caricato == u"F";
}

bool Scheda_lavoro::Sola_lettura() const
{
    return d->sola_lettura;
}

uint32_t Scheda_lavoro::Record_salvato() const
{
    // 0 when the last save failed or none was made since the object was created.
    return d->record_salvato;
}

QString Scheda_lavoro::Testo_stato() const
{
    if (!Caricato())
        return QStringLiteral(" Inserimento. N° Scheda disponibile : ") + QString::number(numero_proposto);
    return (Fatturata() || Sola_lettura() ? QStringLiteral(" NON MODIFICABILE - Scheda n° ")
                                          : QStringLiteral(" Modifica Scheda n° ")) +
           QString::number(testata.numero) + QStringLiteral(" del ") + Data_testo(testata.data);
}

bool Scheda_lavoro::Apri()
{
    // Closing first allows the method to be called again on an open sheet. The steps below stop at
    // the first failure, and then whatever had been opened is closed.
    Chiudi();
    Impl &x = *d;
    if (!x.Apri_archivi_documento() ||
        !Apri_buffer_righe(x.offmov, x.buffer, QStringLiteral("_OFFMOV.DBF"), Campi_buffer_scheda) ||
        !Apri_buffer_righe(x.offtempo, x.tempi, QStringLiteral("_OFFTEM.DBF"), {{"NOMINATIVO", 'C', 30, 0}}) ||
        !x.apriTelai()) {
        Chiudi();
        return false;
    }
    // Must be set before Nuovo, which otherwise returns before emptying the buffers and proposing
    // a number.
    x.aperto = true;
    Nuovo();
    return true;
}

void Scheda_lavoro::Chiudi()
{
    d->Chiudi_tabelle();
    m_record_testata = 0;
}

void Scheda_lavoro::Nuovo()
{
    // Also runs before the tables are open: the memory state is reset in any case, and the part
    // that needs tables is left out until aperto is set.
    Impl &x = *d;
    testata = {};
    testata.data = Oggi();
    cliente_diverso = false;
    manodopera = {};
    riga_file = false;
    // The shared state: totals, customer, settings, no record.
    Azzera_documento(QString());
    x.concluso = false;
    x.sola_lettura = false;
    x.stato_caricato.clear();
    numero_proposto = 0;
    if (!x.aperto)
        return;
    x.Ricomincia({&x.tempi, &x.telai});
    // Just a proposal for display. Nothing is reserved, so two workstations can see the same
    // number; the real one is taken in Salva under the lock of the counter record.
    numero_proposto = x.contatore() + 1;
}

bool Scheda_lavoro::Codice_manodopera(const QString &codice)
{
    Tabella &m = d->tab_mag;
    m.GoTop();
    // The blank test is needed as well as the split below: a list ending with a bar yields an
    // empty last piece, which a blank code would match.
    if (m.Eof() || codice.trimmed().isEmpty())
        return false;
    // Whole codes only: "OD" is no labour code because "MANOD|" is one.
    const QStringList codici = Campo_maiuscolo(m, "MANODOPERA").split(QLatin1Char('|'));
    return codici.contains(codice.trimmed().toUpper());
}

// Appends a line as if it had been typed. The code is looked up before the row is appended, so a
// refused type or code leaves the buffer untouched.
bool Scheda_lavoro::Aggiungi_riga(const Riga_scheda &r)
{
    Impl &x = *d;
    const QString tipo = r.tipo.trimmed().toUpper();
    const QString codice = r.articolo.trimmed().toUpper();
    const bool speciale = !Codice_riga_speciale(codice).isEmpty();
    uint32_t recart = 0;
    int tipocodice = 0, tipoinp = 0;
    // Special codes have no record in the article tables: they skip the search, keep record 0 and
    // are stored with type V whatever type was passed.
    if (!speciale) {
        if (tipo != u"A" && tipo != u"V")
            return false;
        recart = Cerca_codice_prelievo(tipo == u"V" ? x.artvar : x.articoli, codice);
        if (recart == 0)
            return false;
        if (tipo == u"V") {
            tipocodice = Campo_intero(x.artvar, "TIPOCODICE");
            tipoinp = Campo_intero(x.artvar, "TIPOINP");
        }
    }
    Tabella &b = x.buffer;
    b.AppendBlank();
    Scrivi_riga_digitata(b, {speciale ? QStringLiteral("V") : tipo, codice, r.desc, r.um, r.iva, r.prezzo, r.sconto1,
                             r.sconto2, r.scontolist, r.importo});
    b.ReplaceDouble("QTA", r.qta);
    b.ReplaceDouble("ORE", r.ore);
    b.ReplaceString("GARANZIA", r.garanzia.trimmed().toUpper());
    b.ReplaceDouble("RECART", recart);
    b.ReplaceDouble("TIPOCODICE", tipocodice);
    b.ReplaceDouble("TIPOINP", tipoinp);
    b.Commit();
    if (r.prezza && !speciale) {
        // On failure the new row is deleted again. The totals need no correction, since the row
        // has not been added to them yet.
        if (!dati_articolo(false, false)) {
            b.Delete();
            b.Commit();
            return false;
        }
        // Pricing clears the line and fills it from the article, so the caller's quantity,
        // warranty and hours have to be written a second time.
        b.ReplaceDouble("QTA", r.qta);
        b.ReplaceString("GARANZIA", r.garanzia.trimmed().toUpper());
        b.ReplaceDouble("ORE", r.ore);
        b.Commit();
    }
    // Comes last because it reads the finished row, adds it to the running totals and stores its
    // amount.
    Importo_dettaglio('+');
    return true;
}

void Scheda_lavoro::Cliente_testata()
{
    Tabella &c = d->clienti;
    // The customer in memory is kept while his record is live and still carries the two codes of
    // the header. Otherwise he is cleared first, so codes that match nobody leave no customer
    // rather than the former one.
    c.Refresh();
    if (testata.mmcc > 0 && testata.ssss > 0 && cliente.record > 0 && Record_vivo(c, cliente.record) &&
        c.GetInteger("MMCC") == testata.mmcc && c.GetInteger("SSSS") == testata.ssss)
        return;
    cliente = {};
    c.SetOrder(1);
    if (testata.mmcc > 0 && testata.ssss > 0 &&
        c.Seek(Numero_con_spazi(testata.mmcc, 4) + Numero_con_spazi(testata.ssss, 4)))
        Applica_cliente(c.RecNo(), false);
}

Tabella &Scheda_lavoro::Telai()
{
    return d->telai;
}

int Scheda_lavoro::Telai_cliente()
{
    Impl &x = *d;
    Tabella &t = x.telai;
    // Emptied before the customer is checked, so with no customer the list is empty and the result
    // 0, not the frames of the one before.
    t.Zap();
    Tabella &o = x.officina;
    if (testata.mmcc <= 0 || testata.ssss <= 0)
        return 0;
    struct Veicolo
    {
        QString telaio, marca, modello, colore, motore, targa;
        int anno = 0;
        QDate inizio_garanzia, revisione, data;
    };
    // One row per frame: the sheet of the latest date tells the vehicle.
    std::map<QString, Veicolo> visti;
    // OFFICINA is also the table of the loaded sheet's header, so its position is noted here and
    // restored after the walk.
    const uint32_t prima = o.RecNo();
    o.Refresh();
    o.SetOrder(4);
    o.SetSoftSeek(true);
    o.Seek(Numero_con_spazi(testata.mmcc, 4) + Numero_con_spazi(testata.ssss, 4));
    o.SetSoftSeek(false);
    for (; !o.Eof() && o.GetInteger("MMCC") == testata.mmcc && o.GetInteger("SSSS") == testata.ssss; o.Skip(1)) {
        const QString telaio = o.GetTrimString("TELAIO");
        if (o.IsDeleted() || telaio.isEmpty())
            continue;
        // The upper-cased key joins frames that differ in case alone and gives the rows in
        // alphabetical order.
        Veicolo &v = visti[telaio.toUpper()];
        // An empty frame in the entry means it has just been created. A sheet older than the one
        // kept is passed over; with equal dates the one read later replaces it.
        if (!v.telaio.isEmpty() && o.GetDate("DATA") < v.data)
            continue;
        v = {telaio,
             o.GetTrimString("MARCA"),
             o.GetTrimString("MODELLO"),
             o.GetTrimString("COLORE"),
             o.GetTrimString("MOTORE"),
             o.GetTrimString("TARGA"),
             o.GetInteger("ANNO"),
             o.GetDate("DATAINIGAR"),
             o.GetDate("DATAREV"),
             o.GetDate("DATA")};
    }
    o.SetOrder(1);
    if (prima > 0 && prima <= o.RecCount())
        o.Go(prima);
    for (const auto &[chiave, v] : visti) {
        t.AppendBlank();
        t.ReplaceString("TELAIO", v.telaio);
        t.ReplaceString("MARCA", v.marca);
        t.ReplaceString("MODELLO", v.modello);
        t.ReplaceString("COLORE", v.colore);
        t.ReplaceString("MOTORE", v.motore);
        t.ReplaceString("TARGA", v.targa);
        t.ReplaceDouble("ANNO", v.anno);
        t.ReplaceDate("DATAINIGAR", v.inizio_garanzia);
        t.ReplaceDate("DATAREV", v.revisione);
        t.Commit();
    }
    t.GoTop();
    // The number of different frames, not of the sheets read.
    return int(visti.size());
}

bool Scheda_lavoro::Telaio_cliente(const QString &telaio)
{
    Tabella &t = d->telai;
    const QString cerca = telaio.trimmed();
    if (cerca.isEmpty())
        return false;
    t.SetOrder(1);
    // The key is upper case: a frame typed in lower case is not found.
    return t.Seek(cerca.leftJustified(20, QLatin1Char(' '), true)) && t.GetTrimString("TELAIO").toUpper() == cerca;
}

bool Scheda_lavoro::Telaio_magazzino(const QString &telaio)
{
    Tabella &m = d->mezzitel;
    const QString cerca = telaio.trimmed();
    if (cerca.isEmpty())
        return false;
    // The typed text is upper-cased for the seek and for the comparison, so case does not matter.
    // The comparison also refuses a text longer than 20 characters, which the seek would have cut.
    m.Refresh();
    m.SetOrder(2);
    return m.Seek(cerca.toUpper().leftJustified(20, QLatin1Char(' '), true)) &&
           m.GetTrimString("TELAIO").toUpper() == cerca.toUpper();
}

// The group discount setting of the sheet's causal, handed to the price search for each line;
// empty without a causal.
QString Scheda_lavoro::Modo_sconti_gruppo()
{
    return campoCausaleScheda(d->causamag, testata.causale, "SCONTIGRUP");
}

QString Scheda_lavoro::Regola_blocco()
{
    return campoCausaleScheda(d->causamag, testata.causale, "AGG_PRE2");
}

bool Scheda_lavoro::Regola_blocco_attiva()
{
    const QString r = Regola_blocco();
    // The empty test has to come first, since an empty text is contained in any other and would
    // switch the rule on.
    return !regola_blocco_sospesa && !r.isEmpty() && QStringLiteral("CS").contains(r);
}

// Fills the current line from its code. With riprezza the price part alone is renewed and the rest
// of the line stays; without it the line is rebuilt. False means that the code or its price was
// not found.
bool Scheda_lavoro::dati_articolo(bool riprezza, bool messaggio)
{
    Impl &x = *d;
    Tabella &b = x.buffer;
    const QString codice = b.GetTrimString("ARTICOLO").toUpper();
    QString tipo;
    // Special codes have nothing to look up, so the line is accepted as it stands.
    if (Riga_speciale(codice, tipo))
        return true;
    const uint32_t rec = Codice_riga(tipo, codice, messaggio);
    if (rec == 0)
        return false;
    // The price depends on the customer, so he is brought in line with the header before the price
    // context is built.
    Cliente_testata();
    Contesto_prezzi &k = Contesto_riga(Modo_sconti_gruppo());
    // No agent on a sheet; the minimum price is checked on typed prices and at the save.
    k.codice_agente = 0;
    k.prezzo_minimo = false;
    Prezzo_riga p;
    if (!Prezzo_codice(tipo, rec, riprezza, p))
        return false;
    // No agent means no commission, whatever the price search has put there.
    p.provv = 0;
    // A gift unit is blanked here, as it is on loading and in the totals, because the unit is
    // passed to the VAT split as a marker.
    if (Unita_omaggio(p.um.trimmed().toUpper()))
        p.um.clear();
    if (riprezza) {
        Riprezza_riga(p);
        return true;
    }
    // A new code starts the line afresh: quantity, hours and warranty too.
    const uint32_t riga = b.RecNo();
    Azzera_riga();
    // Goes back to the line in case clearing it moved the buffer, so the new values do not land in
    // another row.
    b.Go(riga);
    Scrivi_prezzo_riga(tipo, p, rec);
    b.ReplaceString("UBICAZIONE", p.ubicazione);
    int blocca = 0;
    if (tipo == u"A") {
        x.articoli.Go(rec);
        b.ReplaceString("CODICEBAR", x.articoli.GetTrimString("CODICEBAR"));
        const QString regola = regola_blocco_sospesa ? QString() : Regola_blocco();
        // Rule C locks articles whose code does not begin with "OF ", rule S those whose ZFORN is
        // not two dots. While the rule is suspended the text is empty and nothing is locked.
        // Carica_record repeats this test and must stay equal to it.
        if ((regola == u"C" && !codice.startsWith(QStringLiteral("OF "))) ||
            (regola == u"S" && x.articoli.GetTrimString("ZFORN") != u".."))
            blocca = 1;
    }
    b.ReplaceDouble("BLOCCA", blocca);
    b.Commit();
    return true;
}

// The sheet's own wording and error field for the checks that the customer documents share.
Documento_cliente::Regole_controllo Scheda_lavoro::Regole() const
{
    Regole_controllo r;
    r.documento = QStringLiteral("Scheda");
    r.data_mancante = QStringLiteral("ATTENZIONE ! Inserire la data della Scheda");
    r.qta_mancante = QStringLiteral(" con qtà non specificata o minore di zero");
    r.campo_sigla = QStringLiteral("ED_SIGLA");
    return r;
}

Tabella &Scheda_lavoro::Testate()
{
    return d->officina;
}

bool Scheda_lavoro::Aggiungi_tempo(const Tempo_scheda &t)
{
    Impl &x = *d;
    Tabella &m = x.meccani;
    m.Refresh();
    // The mechanic is a record number in MECCANI, so it must lie within the table and point to a
    // live record; otherwise no row is added.
    if (t.meccanico <= 0 || uint32_t(t.meccanico) > m.RecCount())
        return false;
    m.Go(uint32_t(t.meccanico));
    if (m.Eof() || m.IsDeleted())
        return false;
    Tabella &b = x.tempi;
    b.AppendBlank();
    b.ReplaceDouble("MECCANICO", t.meccanico);
    b.ReplaceString("NOMINATIVO", m.GetTrimString("NOMINATIVO"));
    b.ReplaceDate("DATA", t.data);
    b.ReplaceDouble("ORE", t.ore);
    b.ReplaceDouble("MINUTI", t.minuti);
    b.Commit();
    // Called after the row is complete, since it reads the hours and minutes of the current
    // record.
    OreMin_dettaglio('+');
    return true;
}

void Scheda_lavoro::Azzera_riga()
{
    Tabella &b = d->buffer;
    if (b.Eof())
        return;
    // PUNTA must survive because it names the OFFMOV record the line came from: without it a save
    // would append a new record and delete the old one. The former article fields and the removal
    // mark stay as well.
    Azzera_record_tranne(b, b.RecNo(),
                         {QStringLiteral("RECARTPRE"), QStringLiteral("DEPARTPRE"), QStringLiteral("TIPOPRE"),
                          QStringLiteral("PUNTA"), QStringLiteral("ELIMINATO")});
}

// Works out the current line and adds it to the running totals with '+', or takes it out with '-'.
// Each change goes between the two: '-' while the old values are still there, '+' after the new
// ones.
double Scheda_lavoro::Importo_dettaglio(char segno)
{
    Tabella &b = d->buffer;
    const QString codice = b.GetTrimString("ARTICOLO");
    const QString speciale = Codice_riga_speciale(codice);
    const QString tipo = b.GetTrimString("TIPO").toUpper();
    const int tc = b.GetInteger("TIPOCODICE"), ti = b.GetInteger("TIPOINP");
    const double qta = b.GetDouble("QTA");
    const Parametri_importo_riga p{.modo = 1,
                                   .articolo = codice,
                                   .quantita = qta,
                                   .prezzo = b.GetDouble("PREZZO"),
                                   .sconto1 = b.GetDouble("SCONTO1"),
                                   .sconto2 = b.GetDouble("SCONTO2"),
                                   .sconto3 = b.GetDouble("SCONTOLIST")};
    double importo = 0, merce = 0, spese = 0, quantita = 0;
    // A warranty line shows its amount and counts its quantity, but merce and spese stay 0, so it
    // adds nothing to the money totals.
    if (b.GetTrimString("GARANZIA").toUpper() == u"S") {
        importo = Importo_riga(p);
        quantita = qta;
    } else if (importoMemorizzato(speciale) || (tc == 1 && ti == 1)) {
        // For these lines the amount is the one typed, not quantity by price, and it counts as a
        // charge.
        importo = spese = b.GetDouble("IMPORTO");
    } else {
        importo = merce = Importo_riga(p);
        // A V code with TIPOCODICE 1 but not TIPOINP 1 is a charge computed from quantity and
        // price; it goes to the charges, although merce is still what the method returns.
        if (tipo == u"V" && recordCampo(b, "RECART") > 0 && tc == 1)
            spese = importo;
        // Quantities are totalled for articles and the special code .2; hours or pieces on other V
        // lines stay out.
        if (tipo == u"A" || speciale == u".2")
            quantita = qta;
    }
    const double k = segno == '-' ? -1 : 1;
    // A line marked or removed is in no total: the grid brackets the mark
    // with '-' and '+' like any other change.
    if (!rigaTolta(b)) {
        // A line goes to one total or the other, never to both. Rounding at each step keeps
        // repeated adding and taking away from drifting by fractions of a cent.
        if (spese != 0)
            correnti.spese = Arrotonda(2, correnti.spese + k * spese);
        else
            correnti.merce = Arrotonda(2, correnti.merce + k * merce);
        correnti.quantita += k * quantita;
    }
    // With '-' the row is left unwritten, so taking a line out of the totals does not change what
    // it stores.
    if (segno != '-') {
        b.ReplaceDouble("IMPORTO", importo);
        b.Commit();
    }
    return merce;
}

void Scheda_lavoro::OreMin_dettaglio(char segno)
{
    const Tabella &b = d->tempi;
    if (rigaTolta(b))
        return; // a marked or removed row is out of the total
    const int k = segno == '-' ? -1 : 1;
    manodopera.ore += k * b.GetInteger("ORE");
    manodopera.minuti += k * b.GetInteger("MINUTI");
    // One carry is enough while each row has minutes from 0 to 59: 2 h 50 plus 1 h 20 is 3 h 70,
    // hence 4 h 10. Taking 1 h 20 away again gives 3 h -10, hence 2 h 50.
    if (manodopera.minuti >= 60) {
        ++manodopera.ore;
        manodopera.minuti -= 60;
    } else if (manodopera.minuti < 0) {
        --manodopera.ore;
        manodopera.minuti += 60;
    }
}

bool Scheda_lavoro::Importo_digitato(double valore, const std::function<bool()> &ivato)
{
    Tabella &b = d->buffer;
    // An unchanged amount returns early, so the callback is not asked and the line is not worked
    // out backwards for nothing.
    if (valore == b.GetDouble("IMPORTO"))
        return true;
    Importo_dettaglio('-');
    const bool ok = Importo_digitato_riga(b, d->tab_iva, valore, ivato);
    // Runs even when the typed amount was refused: the line was taken out above and has to come
    // back into the totals in any case.
    Importo_dettaglio('+');
    return ok;
}

// Adds the whole sheet up afresh from the buffer, independent of the running totals, and splits it
// by VAT code. With costi it also sums what the articles cost; Salva and Controlli call it
// without.
Totale_scheda Scheda_lavoro::Totale_documento(bool costi)
{
    Impl &x = *d;
    Tabella &b = x.buffer;
    Totale_scheda T;
    Tabella &articoli = Tabella_di(QStringLiteral("ARTICOLI"));
    Tabella &tab_mag = Tabella_di(QStringLiteral("TAB_MAG"));
    Riepilogo_iva riepilogo;
    QStringList testi;
    // The header discounts that are not 0, joined by blanks as text for the VAT summary; with none
    // the text stays empty.
    for (double v : {testata.sconto1, testata.sconto2, testata.scontopag})
        if (v != 0)
            testi << Formatta_picture(v, {.picture = QStringLiteral("@ZE 999,99"), .decimali = 2}).trimmed();
    const QString sconti = testi.join(u' ');
    for (uint32_t i = 1; i <= b.RecCount(); ++i) {
        b.Go(i);
        const QString codice = b.GetTrimString("ARTICOLO");
        if (b.Eof() || rigaTolta(b) || codice.isEmpty())
            continue;
        if (costi && b.GetTrimString("TIPO").toUpper() == u"A" && b.GetInteger("RECART") > 0) {
            const double costo = Costo_articolo(articoli, x.tab_iva, tab_mag,
                                                {.tipo = QStringLiteral("A"),
                                                 .codice = codice,
                                                 .codice_iva = b.GetTrimString("IVA"),
                                                 .rec_articolo = b.GetInteger("RECART")});
            // A cost of 0 or less is not taken as free goods: the flag tells the caller that the
            // sum is too low.
            if (costo > 0)
                T.costo = Arrotonda(2, T.costo + costo * b.GetDouble("QTA"));
            else
                T.costo_incompleto = true;
        }
        const QString speciale = Codice_riga_speciale(codice);
        const bool garanzia = b.GetTrimString("GARANZIA").toUpper() == u"S";
        const int tc = b.GetInteger("TIPOCODICE");
        const double importo = b.GetDouble("IMPORTO");
        // The save's checks take the stored amount of every charge and of
        // the other special codes; the summary only of the amount-only lines.
        const bool come_importo =
            costi ? garanzia || importoMemorizzato(speciale) || (tc == 1 && b.GetInteger("TIPOINP") == 1)
                  : garanzia || tc == 1 ||
                        QStringList{QStringLiteral(".1"), QStringLiteral(".3"), QStringLiteral(".4"),
                                    QStringLiteral(".5"), QStringLiteral(".6"), QStringLiteral(".8"),
                                    QStringLiteral(".9")}
                            .contains(speciale);
        // The net amount applies the three header discounts to the lines worked out by quantity;
        // the others keep their stored amount.
        const double netto = come_importo ? importo
                                          : Importo_riga_record(b, 2, codice, b.GetDouble("QTA"),
                                                                {testata.sconto1, testata.sconto2, testata.scontopag});
        // Labour is summed before the header discounts and without warranty lines.
        if (b.GetTrimString("TIPO").toUpper() == u"V" && !garanzia && Codice_manodopera(codice))
            T.manodopera = Arrotonda(2, T.manodopera + importo);
        // These lines bear no VAT and are left out of the split, so they cannot cause a VAT error
        // either.
        if (speciale == u".3" || garanzia)
            continue;
        QString um = b.GetTrimString("UM").toUpper();
        if (Unita_omaggio(um))
            um.clear();
        Parametri_ripartizione_iva p{.codice_riga = b.GetTrimString("IVA").toUpper(),
                                     .codice_sostitutivo = esenzione_cliente,
                                     .marcatore = um,
                                     .testo_sconti = sconti,
                                     .data_documento = Data_testo(testata.data),
                                     .importo_prima = importo,
                                     .importo_dopo = netto,
                                     .escluso_da_sconti = importoMemorizzato(speciale) || tc == 1,
                                     .messaggi = false};
        Ripartizione_iva_riga(x.tab_iva, riepilogo, p);
        // The first line that fails is the one kept for the message; the loop goes on, so the
        // other sums still cover all the lines.
        if (p.stato != IVA_AGGIUNTA && T.stato_iva == IVA_AGGIUNTA) {
            T.stato_iva = p.stato;
            T.riga_iva = i;
            T.codice_iva = p.codice_riga;
        }
    }
    const Somme_riepilogo_iva s = Somma_riepilogo_iva(riepilogo);
    T.merce = s.merce;
    T.sconto = s.sconto;
    T.netto = s.netto;
    T.spese = s.spese;
    T.imponibile = s.imponibile;
    T.iva = s.iva;
    T.iva_non_detraibile = s.iva_non_detraibile;
    T.split_payment = s.split_payment;
    T.iva_normale = s.iva_normale;
    // The total is taken from the VAT summary, not from the running totals of the lines.
    T.totale = Arrotonda(2, T.imponibile + T.iva);
    return T;
}

bool Scheda_lavoro::Carica(int numero, const QDate &data, int causale)
{
    Tabella &o = d->officina;
    o.Refresh();
    o.SetOrder(1);
    o.SetSoftSeek(true);
    // With a date the search starts at that number and day, without one at the first sheet of the
    // number. The loop then takes the first live record that fits; a causal of 0 or less fits any.
    o.Seek(Numero_con_spazi(numero, 6) + (data.isValid() ? Data_chiave(data) : QString()));
    o.SetSoftSeek(false);
    for (; !o.Eof() && o.GetLong("NUMERO") == numero; o.Skip(1)) {
        if (o.IsDeleted() || (data.isValid() && o.GetDate("DATA") != data) ||
            (causale > 0 && o.GetInteger("CODCAUSA") != causale))
            continue;
        return Carica_record(o.RecNo());
    }
    return false;
}

bool Scheda_lavoro::Carica_record(uint32_t record)
{
    // Everything is cleared before the record is looked at, so a failed load leaves an empty new
    // sheet, not the former one.
    Nuovo();
    Impl &x = *d;
    Tabella &o = x.officina;
    o.Refresh();
    if (!Record_vivo(o, record))
        return false;
    // One attempt: a sheet another workstation holds is shown read-only.
    x.sola_lettura = !o.Rlock(record);
    // Read again after the lock attempt, since the record may have been deleted between the first
    // look and the lock.
    o.Go(record);
    if (o.IsDeleted()) {
        Nuovo();
        return false;
    }
    m_record_testata = record;
    x.stato_caricato = o.GetTrimString("STATO").toUpper();
    Testata_scheda_lavoro &t = testata;
    t.numero = o.GetLong("NUMERO");
    t.data = o.GetDate("DATA");
    t.causale = o.GetInteger("CODCAUSA");
    t.mmcc = o.GetInteger("MMCC");
    t.ssss = o.GetInteger("SSSS");
    // Any state but S and F is shown as A in the header, while stato_caricato keeps what the
    // record holds for the later comparisons.
    t.stato = x.stato_caricato == u"S" || x.stato_caricato == u"F" ? x.stato_caricato : QStringLiteral("A");
    t.sigla = o.GetTrimString("SIGLA");
    t.pagamento = o.GetInteger("PAGAMENTO");
    t.listino = o.GetInteger("LISTINO");
    t.sconto1 = o.GetDouble("SCONTO1");
    t.sconto2 = o.GetDouble("SCONTO2");
    t.scontopag = o.GetDouble("SCONTOPAG");
    t.ricfat = o.GetTrimString("RICFAT");
    t.datacon = o.GetDate("DATACON");
    t.oracon = o.GetTrimString("ORACON");
    t.datacar = o.GetDate("DATACAR");
    t.oracar = o.GetTrimString("ORACAR");
    t.telaio = o.GetTrimString("TELAIO");
    t.telaioint = o.GetTrimString("TELAIOINT");
    t.marca = o.GetTrimString("MARCA");
    t.modello = o.GetTrimString("MODELLO");
    t.colore = o.GetTrimString("COLORE");
    t.motore = o.GetTrimString("MOTORE");
    t.targa = o.GetTrimString("TARGA");
    t.anno = o.GetInteger("ANNO");
    t.km = o.GetInteger("KM");
    t.condizioni = o.GetTrimString("CONDIZIONI");
    t.t_lav = o.GetTrimString("T_LAV");
    t.altro = o.GetTrimString("ALTRO");
    t.numcard = o.GetTrimString("NUMCARD");
    t.t_annogar = o.GetInteger("T_ANNOGAR");
    t.datainigar = o.GetDate("DATAINIGAR");
    t.t_tag = o.GetInteger("T_TAG");
    t.datarev = o.GetDate("DATAREV");
    t.meccanico = o.GetInteger("MECCANICO");
    t.doc_lib = spuntato(o, "DOC_LIB");
    t.doc_cdp = spuntato(o, "DOC_CDP");
    t.doc_bol = spuntato(o, "DOC_BOL");
    t.doc_ass = spuntato(o, "DOC_ASS");
    t.int_mec = spuntato(o, "INT_MEC");
    t.int_ele = spuntato(o, "INT_ELE");
    t.int_car = spuntato(o, "INT_CAR");
    t.int_alt = o.GetTrimString("INT_ALT");
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i + 1);
        t.inconve[i] = o.GetTrimString("INCONVE" + n);
        t.lavori[i] = o.GetTrimString("LAVORI" + n);
        t.sostit[i] = o.GetTrimString("SOSTIT" + n);
    }
    // Read without trimming, because here the position is the meaning: leading blanks are items
    // not ticked, and trimming would move the ticks to other items.
    t.lavori_check = o.GetString("LAVORI").leftJustified(45, QLatin1Char(' '), true);
    t.depuscita = Deposito_valido(o.GetInteger("DEPUSCITA"));
    t.numdoc = o.GetLong("NUMDOC");
    t.datadoc = o.GetDate("DATADOC");
    // The key is kept apart from the header so that Salva, Elimina and the re-check can identify
    // the sheet whatever is edited afterwards.
    x.numero_caricato = t.numero;
    x.data_caricata = t.data;
    x.causale_caricata = t.causale;
    Tabella &c = x.clienti;
    c.Refresh();
    c.SetOrder(1);
    if (t.mmcc > 0 && t.ssss > 0 && c.Seek(Numero_con_spazi(t.mmcc, 4) + Numero_con_spazi(t.ssss, 4)))
        Applica_cliente(c.RecNo(), false);

    Tabella &b = x.buffer;
    Tabella &m = x.offmov;
    x.articoli.Refresh();
    x.artvar.Refresh();
    for (const uint32_t r : x.righeMemorizzate(t.numero, t.data, t.causale)) {
        m.Go(r);
        const QString tipo = m.GetTrimString("TIPO").toUpper();
        const QString codice = m.GetTrimString("ARTICOLO").toUpper();
        uint32_t recart = 0;
        int tipocodice = 0, tipoinp = 0;
        if (Codice_riga_speciale(codice).isEmpty() && (tipo == u"A" || tipo == u"V")) {
            // The article record is looked up by code at each load. When the code no longer exists
            // the line is still loaded, with record 0.
            recart = Archivi_documento::Record_codice(tipo == u"V" ? x.artvar : x.articoli, codice);
            if (recart > 0 && tipo == u"V") {
                tipocodice = Campo_intero(x.artvar, "TIPOCODICE");
                tipoinp = Campo_intero(x.artvar, "TIPOINP");
            }
        }
        // An article's location, print description, the customer's own
        // code and the causal's price lock, as a typed line gets them.
        QString ubicazione, descsta, cliart;
        int blocca = 0;
        if (tipo == u"A" && recart > 0) {
            x.articoli.Go(recart);
            ubicazione = x.articoli.GetTrimString("UBICAZIONE");
            const QString zforn = x.articoli.GetTrimString("ZFORN");
            const QString stampa = x.articoli.GetTrimString("CODICESTAM").toUpper();
            // This search can move ARTICOLI to the print article, whose description is read next.
            // Location and supplier field are therefore taken from the line's own article
            // beforehand.
            if (!stampa.isEmpty() && Archivi_documento::Record_codice(x.articoli, stampa) > 0)
                descsta = x.articoli.GetTrimString("DESC");
            Condizioni_lette cv;
            if (Trova_condizioni_vendita(t.mmcc, t.ssss, codice, cv, &x.condvend, true) > 0)
                cliart = cv.codice_cliente;
            const QString regola = regola_blocco_sospesa ? QString() : Regola_blocco();
            if ((regola == u"C" && !codice.startsWith(QStringLiteral("OF "))) || (regola == u"S" && zforn != u".."))
                blocca = 1;
        }
        m.Go(r);
        b.AppendBlank();
        Copia_record(b, m);
        QString um = b.GetTrimString("UM").toUpper();
        if (Unita_omaggio(um))
            um.clear();
        b.ReplaceString("UM", um);
        // Remembers the OFFMOV record of the line, so that Salva writes the line back over it.
        b.ReplaceDouble("PUNTA", r);
        b.ReplaceDouble("RECART", recart);
        // The article and type as loaded, kept beside the current ones so that a later change of
        // code can still be told from them.
        b.ReplaceDouble("RECARTPRE", recart);
        b.ReplaceString("TIPOPRE", tipo);
        b.ReplaceDouble("TIPOCODICE", tipocodice);
        b.ReplaceDouble("TIPOINP", tipoinp);
        b.ReplaceString("UBICAZIONE", ubicazione);
        b.ReplaceString("DESCSTA", descsta);
        b.ReplaceString("CLIART", cliart);
        b.ReplaceDouble("BLOCCA", blocca);
        b.Commit();
        // Each loaded line goes into the totals that Nuovo has cleared; this also works out and
        // stores its amount again.
        Importo_dettaglio('+');
    }
    Tabella &e = x.tempi;
    Tabella &ot = x.offtempo;
    for (const uint32_t r : x.tempiMemorizzati(t.numero)) {
        ot.Go(r);
        QString nome;
        const int mecc = ot.GetInteger("MECCANICO");
        // A mechanic outside the table gives a blank name; his time row is still loaded and
        // counted.
        if (mecc > 0 && uint32_t(mecc) <= x.meccani.RecCount()) {
            x.meccani.Go(uint32_t(mecc));
            nome = x.meccani.GetTrimString("NOMINATIVO");
        }
        e.AppendBlank();
        Copia_record(e, ot);
        e.ReplaceString("NOMINATIVO", nome);
        e.ReplaceDouble("PUNTA", r);
        e.Commit();
        OreMin_dettaglio('+');
    }
    return true;
}

// Goes through header, lines, times and totals, stops at the first fault and leaves the name of
// the form field to go to in campo_errore. Some faults can be accepted by the user or with a
// password. It holds no locks, so Salva checks number and stored header again later.
bool Scheda_lavoro::Controlli(Consegna_scheda consegna)
{
    Impl &x = *d;
    // Shows the message, notes the field and returns false, so that each check can end with a
    // single return.
    auto ferma = [&](const QString &testo, const char *campo) {
        Mostra_messaggio(testo);
        campo_errore = QString::fromLatin1(campo);
        return false;
    };
    const Testata_scheda_lavoro &t = testata;
    Cliente_testata();
    if (Sola_lettura())
        return ferma(QStringLiteral("ATTENZIONE !") + Testo_stato(), "ED_SIGLA");
    if (!Controllo_data_documento(t.data, campo_errore, t.data_digitata, true))
        return false;
    if (t.causale == 0)
        return ferma(QStringLiteral("ATTENZIONE ! Selezionare la causale"), "AE_CODCAUSA");
    // A customer typed over the one taken (both codes typed, never 0) is
    // wrong; the taken one is then cleared, so this goes before its check.
    if (cliente_diverso)
        return ferma(QStringLiteral("ATTENZIONE ! Cliente errato"), "AE_MMCC");
    if (t.mmcc == 0 || t.ssss == 0)
        return ferma(QStringLiteral("ATTENZIONE ! Selezionare il cliente"), "AE_MMCC");
    // A sheet on an internal frame needs no payment and no date or hour of taking over. Exactly
    // one of the two frames must be given, as the tests below enforce.
    const bool interno = !t.telaioint.trimmed().isEmpty();
    if (t.pagamento == 0 && !interno)
        return ferma(QStringLiteral("ATTENZIONE ! Selezionare il tipo di pagamento"), "AE_PAGAMENTO");
    if (!interno && !t.datacar.isValid())
        return ferma(QStringLiteral("ATTENZIONE ! Inserire la data di presa in carico del veicolo"), "ME_DATACAR");
    if (!interno && t.oracar.trimmed().isEmpty())
        return ferma(QStringLiteral("ATTENZIONE ! Inserire l'ora di presa in carico del veicolo"), "ED_ORACAR");
    if (t.telaio.trimmed().isEmpty() && !interno)
        return ferma(QStringLiteral("ATTENZIONE ! Inserire il Telaio del Cliente o il Telaio Interno"), "ED_TELAIO");
    if (!t.telaio.trimmed().isEmpty() && interno)
        return ferma(QStringLiteral("ATTENZIONE ! Impossibile selezionare il Telaio del Cliente e il Telaio Interno "
                                    "contemporaneamente."),
                     "ED_TELAIO");
    if (t.t_lav.trimmed().isEmpty())
        return ferma(QStringLiteral("ATTENZIONE ! Specificare il Tipo di Intervento"), "CB_T_LAV");
    // Both callbacks are optional; without one its check is simply passed.
    if (controlli_testata && !controlli_testata())
        return false;
    // The firm's own checks of the form's fields (the form's option file).
    if (controlli_personalizzati && !controlli_personalizzati()) {
        campo_errore = QStringLiteral("ED_SIGLA");
        return false;
    }
    if (!Caricato() && t.numero > 0 && !x.numeroDigitato(t.numero)) {
        // First look; checked again under the counter's lock.
        campo_errore = QStringLiteral("AE_NUMERO");
        return false;
    }

    // An invoiced sheet writes no lines: its lines, fixed by the invoice and
    // not editable, are not checked again (a fault there could not be mended
    // and would only block saving the times). A wholly empty row is the
    // grid's open last row, not a line.
    const bool fatturata = Fatturata();
    Righe_viste viste;
    viste.chiusura_accetta = true;
    bool manodopera = false;
    Tabella &b = x.buffer;
    for (uint32_t i = 1; !fatturata && i <= b.RecCount(); ++i) {
        b.Go(i);
        if (b.Eof() || rigaTolta(b) || Riga_vuota_documento(b))
            continue;
        const QString codice = b.GetTrimString("ARTICOLO");
        const QString speciale = Codice_riga_speciale(codice);
        const QString tipo = b.GetTrimString("TIPO").toUpper();
        const int tc = b.GetInteger("TIPOCODICE"), ti = b.GetInteger("TIPOINP");
        // True for lines worked out by quantity and price. Lines that carry a typed amount are
        // excused from quantity and price, and the amount is required further down instead.
        const bool a_quantita = !importoMemorizzato(speciale) && (tc == 0 || ti == 0);
        const QString nr = QString::fromUtf8(Riga_n) + QString::number(i);
        const QString cod = QStringLiteral("ATTENZIONE ! Codice \"") + codice + QStringLiteral("\"");
        if (codice.isEmpty())
            return ferma(QStringLiteral("ATTENZIONE ! Codice non specificato") + nr, "DBG_OFF");
        const bool lavoro = tipo == u"V" && Codice_manodopera(codice);
        manodopera = manodopera || lavoro;
        // A negative quantity is refused on any line, even on one where a quantity of 0 is
        // allowed.
        if (b.GetDouble("QTA") < 0)
            return ferma(cod + QStringLiteral(" con qtà minore di zero") + nr, "DBG_OFF");
        if (a_quantita && b.GetDouble("QTA") == 0)
            return ferma(cod + QStringLiteral(" con qtà non specificata") + nr, "DBG_OFF");
        if (speciale != u".3" && b.GetTrimString("IVA").isEmpty())
            return ferma(QStringLiteral("ATTENZIONE ! Articolo ") + codice +
                             QStringLiteral(" con codice IVA non specificato"),
                         "DBG_OFF");
        const auto password = [&](const QString &testo) {
            return Richiesta_password_amministratore(
                QString(), testo + nr + QStringLiteral("\n\nInputare la password."), PSW_AMMINISTRATORE, QString());
        };
        if (a_quantita && b.GetDouble("PREZZO") == 0) {
            // With option 1 or 2 a price of 0 needs the administrator's password; otherwise the
            // user is asked through viste. Option 2 asks for the password on negative prices as
            // well.
            const bool ok = opzione_prezzo == 1 || opzione_prezzo == 2
                                ? password(cod + QStringLiteral(" con prezzo non specificato"))
                                : viste.Prezzo_zero(i, codice, b.GetTrimString("DESC"));
            if (!ok) {
                campo_errore = QStringLiteral("DBG_OFF");
                return false;
            }
        }
        // The row is taken again after each prompt or outside check, since the buffer may have
        // moved meanwhile and the tests below must read row i.
        b.Go(i);
        if (a_quantita && opzione_prezzo == 2 && b.GetDouble("PREZZO") < 0 &&
            !password(cod + QStringLiteral(" con prezzo minore di zero"))) {
            campo_errore = QStringLiteral("DBG_OFF");
            return false;
        }
        b.Go(i);
        // The minimum mark-up over cost, unless the customer is exempt.
        if (tipo == u"A" && !cliente.esente_ricarico && impostazioni.maggiorazione_costo > 0 &&
            !Controllo_prezzo_minimo(x.articoli, &x.tab_cls,
                                     {.riga = Prezzo_della_riga(b),
                                      .ricarico_minimo = impostazioni.maggiorazione_costo,
                                      .numero_riga = int(i)})) {
            campo_errore = QStringLiteral("DBG_OFF");
            return false;
        }
        b.Go(i);
        if ((speciale == u".1" || speciale == u".5" || (tc == 1 && ti == 1)) && b.GetDouble("IMPORTO") == 0)
            return ferma(cod + QStringLiteral(" con importo non specificato") + nr, "DBG_OFF");
        // These hours become the sheet's TORELAV, the worked time used by the hours report when a
        // sheet has no time rows.
        if (lavoro && b.GetDouble("ORE") <= 0)
            return ferma(QStringLiteral("ATTENZIONE ! Articolo Manodopera con Ore Lavorate uguale a Zero"), "DBG_OFF");
        if (tipo == u"A" && !viste.Articolo(i, codice, b.GetTrimString("DESC"))) {
            campo_errore = QStringLiteral("DBG_OFF");
            return false;
        }
        b.Go(i);
        // The article's picture, when there is one, for the prints.
        if (tipo == u"A" && b.GetInteger("RECART") > 0) {
            const QString immagine = Immagine_articolo(codice, false);
            if (!immagine.isEmpty()) {
                b.ReplaceString("IMMAGINE", immagine);
                b.Commit();
            }
        }
    }

    Tabella &e = x.tempi;
    bool con_tempi = false, accetta_tutti = false;
    QStringList visti;
    for (uint32_t i = 1; i <= e.RecCount(); ++i) {
        e.Go(i);
        if (e.Eof() || rigaTolta(e))
            continue;
        const QString nr = QString::fromUtf8(Riga_n) + QString::number(i);
        const int mecc = e.GetInteger("MECCANICO");
        const QDate giorno = e.GetDate("DATA");
        if (mecc <= 0)
            return ferma(QStringLiteral("ATTENZIONE ! Meccanico manodopera non specificato") + nr, "DBG_ORE");
        if (!giorno.isValid())
            return ferma(QStringLiteral("ATTENZIONE ! Data manodopera non specificata") + nr, "DBG_ORE");
        // Work cannot be dated before the sheet itself; the same day is accepted.
        if (giorno < t.data)
            return ferma(QStringLiteral("ATTENZIONE ! Data manodopera minore della data Scheda") + nr, "DBG_ORE");
        // One of the two is enough: 0 hours and 30 minutes pass.
        if (e.GetInteger("ORE") <= 0 && e.GetInteger("MINUTI") <= 0)
            return ferma(QStringLiteral("ATTENZIONE ! Ore e Minuti manodopera non specificati") + nr, "DBG_ORE");
        // Mechanic 12 becomes 0012, so the code has a fixed width before the day and two different
        // pairs cannot give the same text.
        const QString chiave =
            QString::number(mecc).rightJustified(4, QLatin1Char('0')) + Data_chiave(giorno) + QStringLiteral("||");
        if (visti.contains(chiave) && !accetta_tutti) {
            // The buttons count from 1: 2 goes back to the row, 1 accepts this repetition, and 3
            // accepts it and silences the question for the rows that follow.
            const int scelta = Messaggio_pulsanti(
                QStringLiteral("ATTENZIONE !\n\nRiga n° ") + QString::number(i) +
                    QStringLiteral("\n\nMeccanico e Data Manodopera movimentato più volte.\n\nMeccanico : ") +
                    e.GetTrimString("NOMINATIVO") + QStringLiteral("\nData : ") + Data_testo(giorno) +
                    QStringLiteral("\n\nCosa fare ?"),
                QStringLiteral(" Verifica "),
                {QStringLiteral("Accetta"), QStringLiteral("Annulla"), QStringLiteral("Accetta tutti")});
            if (scelta == 2) {
                campo_errore = QStringLiteral("DBG_ORE");
                return false;
            }
            accetta_tutti = scelta == 3;
            e.Go(i);
        }
        visti << chiave;
        // Tells the handover checks below that at least one valid time row exists, which can stand
        // in for the mechanic of the header.
        con_tempi = true;
    }

    // The totals of an invoiced sheet are settled by its invoice, so neither they nor the handover
    // conditions are checked again.
    if (!fatturata) {
        const Totale_scheda T = Totale_documento();
        if (T.stato_iva == IVA_TROPPI_CODICI)
            return ferma(QStringLiteral("ATTENZIONE !\n\nSuperato il limite massimo di ripartizione IVA.\n\n"
                                        "Impossibile confermare il Documento"),
                         "DBG_OFF");
        if (T.stato_iva != IVA_AGGIUNTA)
            return ferma(QStringLiteral("ATTENZIONE !\n\nCodice Iva ") + T.codice_iva + QString::fromUtf8(Riga_n) +
                             QString::number(T.riga_iva) + QStringLiteral(" inesistente in TABELLA IVA"),
                         "DBG_OFF");
        if (T.split_payment && T.iva_normale)
            return ferma(QStringLiteral("ATTENZIONE !\n\nImpossibile impostare nello stesso documento Iva normale e\n"
                                        "Iva Art. 17/TER DPR 633/72"),
                         "DBG_OFF");
        // A difference between the customer's split payment setting and the VAT codes of the lines
        // is not refused but has to be confirmed.
        if ((T.split_payment && cliente.split_payment != 1) || (!T.split_payment && cliente.split_payment == 1)) {
            const QString testo =
                T.split_payment ? QStringLiteral("Documento con Iva Art. 17/TER DPR 633/72 (Split Payment)\n\n"
                                                 "Il Cliente non è impostato come soggetto con IVA Split Payment.")
                                : QStringLiteral("Documento con Iva normale.\n\nIl Cliente è impostato come "
                                                 "soggetto con IVA Split Payment.");
            constexpr int Si_split = 6;
            if (Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\n") + testo +
                                    QStringLiteral("\n\nSi è sicuri di confermare il documento ?"),
                                QStringLiteral("Documento"), 292) != Si_split) {
                campo_errore = QStringLiteral("ED_SIGLA");
                return false;
            }
        }
        if (T.totale < 0)
            return ferma(QStringLiteral("ATTENZIONE ! Totale del Documento minore di Zero"), "DBG_OFF");
        const bool fiscale = consegna == Consegna_scheda::Fattura || consegna == Consegna_scheda::Ricevuta;
        // An invoice, a receipt and an unloading share these conditions, except that an internal
        // sheet is refused for the first two alone.
        if (fiscale || consegna == Consegna_scheda::Scarico) {
            if (t.stato == u"S")
                return ferma(QStringLiteral("ATTENZIONE !\n\nImpossibile emettere un documento fiscale per una "
                                            "lavorazione annullata o chiusa."),
                             "ED_SIGLA");
            if (interno && fiscale)
                return ferma(QStringLiteral("ATTENZIONE !\n\nImpossibile emettere un documento fiscale per una "
                                            "lavorazione interna."),
                             "ED_SIGLA");
            if (T.totale == 0)
                return ferma(QStringLiteral("ATTENZIONE !\n\nDati per l'emissione di un documento fiscale non "
                                            "specificati.\n\nImpossibile confermare."),
                             "ED_SIGLA");
            if (t.meccanico <= 0 && !con_tempi)
                return ferma(QStringLiteral("ATTENZIONE !\n\nPrima di emettere un documento fiscale bisogna\n"
                                            "selezionare il Meccanico o specificare i Tempi di Manodopera."),
                             "AE_MECCANICO");
            constexpr int Si = 6; // Windows id of "Yes"
            // Missing labour is a question, not a refusal: a sheet of parts alone can be handed
            // over once confirmed.
            if (!manodopera &&
                Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nIl codice per la Manodopera non è stato specificato."
                                               "\n\nSi è sicuri emettere un documento senza manodopera ?"),
                                QStringLiteral("Scheda Officina"), 292) != Si) {
                campo_errore = QStringLiteral("ED_SIGLA");
                return false;
            }
        }
    } else if (consegna != Consegna_scheda::Nessuna) {
        return false; // an invoiced sheet is handed over no more
    }
    x.tab_mag.Refresh();
    x.tab_mag.GoTop();
    // The confirmation appears only when the flag T is set in TAB_MAG, the callback exists and it
    // returns true; the conditions are tried in this order, so otherwise nothing is asked.
    if (!Fatturata() && !x.tab_mag.Eof() && Campo_maiuscolo(x.tab_mag, "NOTECLIFAT").contains(u'T') &&
        informazioni_cliente && informazioni_cliente(cliente.record) &&
        Chiedi_conferma(QStringLiteral("Confermi il documento ?"), QStringLiteral(" Conferma "), 292) != 6) {
        campo_errore = QStringLiteral("ED_SIGLA");
        return false;
    }
    return true;
}

bool Scheda_lavoro::Salva(Consegna_scheda consegna)
{
    Impl &x = *d;
    const bool modifica = Caricato();
    const bool fatturata = Fatturata();
    campo_errore.clear();
    // A sheet already saved or deleted in this session is refused until it is loaded again or a
    // new one is begun.
    if (x.concluso)
        return false;
    x.record_salvato = 0;
    // Created before the posting with the header's record; the record is set to 0 after a success,
    // so on each failing return it is still in place.
    Tenuta_testata_cliente tenuta{x.officina, m_record_testata};
    if (modifica) {
        // The three key fields go back to their loaded values: lines and times are found by them,
        // and an edited key would leave the stored ones behind.
        testata.numero = x.numero_caricato;
        testata.data = x.data_caricata;
        testata.causale = x.causale_caricata;
    }
    int numero = testata.numero;
    const QDate data = testata.data;
    const int causale = testata.causale;
    bool assegnato = false;
    uint32_t record = m_record_testata;
    // The stored article lines, for the locks of their commitment.
    const std::vector<uint32_t> memorizzati =
        modifica ? Articoli_impegno_officina(x.articoli, x.offmov, false, numero, data, causale)
                 : std::vector<uint32_t>{};
    Totale_scheda T;
    Passi_registrazione passi;
    bool controllato = false;
    passi.controlli = [&] {
        controllato = Controlli(consegna);
        // The totals are worked out after the checks have passed and kept for the writing step,
        // which stores the taxable amount.
        if (controllato && !fatturata)
            T = Totale_documento();
        return controllato;
    };
    passi.blocchi = [&](Blocchi_documento &blocchi) {
        if (modifica)
            blocchi.Record(x.officina, m_record_testata);
        else
            // A new sheet: the counter record serialises the numbering.
            blocchi.Record(x.tab_mag, 1);
        // The times are locked as a whole even for an invoiced sheet, whose times can still be
        // changed. Lines and articles are locked for the other sheets alone.
        blocchi.Tabella_intera(x.offtempo);
        if (fatturata)
            return;
        blocchi.Tabella_intera(x.offmov);
        // Articles of the stored lines and of the buffer are both needed: the commitment is taken
        // off the former and put on the latter, and a line may have changed its article.
        for (const uint32_t a : memorizzati)
            blocchi.Record(x.articoli, a);
        Tabella &b = x.buffer;
        for (uint32_t i = 1; i <= b.RecCount(); ++i) {
            b.Go(i);
            if (!b.Eof() && !rigaTolta(b) && b.GetTrimString("TIPO").toUpper() == u"A")
                blocchi.Record(x.articoli, Cerca_codice_prelievo(x.articoli, b.GetTrimString("ARTICOLO")));
        }
    };
    // Runs under the locks. An existing sheet is compared with its stored header, a typed number
    // is checked again, and otherwise the next number is taken from the counter.
    passi.numero = [&] {
        if (modifica)
            return x.copiaValida(m_record_testata);
        x.stato_memorizzato.clear();
        // Set in advance, so that a refusal points to the number field; an assigned number clears
        // it again.
        campo_errore = QStringLiteral("AE_NUMERO");
        if (numero > 0)
            return x.numeroDigitato(numero);
        numero = x.numeroAutomatico();
        assegnato = numero > 0;
        if (assegnato)
            campo_errore.clear();
        return assegnato;
    };
    passi.nome_documento = [&] { return x.documento(numero, data); };
    // The writes follow a fixed order: counter, old commitment away, lines, new commitment, times,
    // header. Returning false at any step makes the posting fail.
    passi.scrivi = [&](Registrazione &reg) {
        if (stato)
            stato(QStringLiteral(" Aggiornamento Scheda n° ") + QString::number(numero) + QStringLiteral(" del ") +
                  Data_testo(data) + QStringLiteral(" in corso..."));
        // The counter moves for an automatic number alone. A typed one is not above it, so there
        // is nothing to move.
        if (assegnato && !Scrivi_contatore(x.tab_mag, 1, "LAVORAZION", numero))
            return false;
        double tmd = 0, toremd = 0, torelav = 0;
        if (!fatturata) {
            // Uses the state stored in the table, while the putting back below uses the new one: a
            // sheet whose state changes between the two is thus handled on each side by its own
            // state.
            if (modifica && Stato_impegna_officina(x.stato_memorizzato, false) &&
                !x.impegno(numero, data, causale, Impegno_officina::Togli))
                return false;
            Tabella &b = x.buffer;
            Tabella &m = x.offmov;
            // The OFFMOV records written in this run; whatever is stored for the sheet and not
            // among them is deleted afterwards.
            std::set<uint32_t> scritte;
            for (uint32_t i = 1; i <= b.RecCount(); ++i) {
                b.Go(i);
                if (b.Eof() || rigaTolta(b) || Riga_vuota_documento(b))
                    continue;
                const uint32_t punta = modifica ? recordCampo(b, "PUNTA") : 0;
                // The noted record is used again only while it is live and belongs to this sheet.
                // Otherwise the line gets a new record, so the line of another sheet is never
                // overwritten.
                const bool propria = punta > 0 && Record_vivo(m, punta) && m.GetLong("NUMERO") == numero &&
                                     m.GetDate("DATA") == data && m.GetInteger("CODCAUSA") == causale;
                b.Go(i);
                b.ReplaceLong("NUMERO", numero);
                b.ReplaceDate("DATA", data);
                b.ReplaceDouble("CODCAUSA", causale);
                b.Commit();
                scritte.insert(Scrivi_riga_documento(reg, m, b, propria ? punta : 0, propria));
                if (b.GetTrimString("TIPO").toUpper() == u"V" && Codice_manodopera(b.GetTrimString("ARTICOLO"))) {
                    // Amount, quantity sold and hours worked of the labour lines are gathered here
                    // and stored in the header as TMD, TOREMD and TORELAV, the figures the hours
                    // report reads.
                    tmd = Arrotonda(2, tmd + b.GetDouble("IMPORTO"));
                    toremd = Arrotonda(3, toremd + b.GetDouble("QTA"));
                    torelav = Arrotonda(3, torelav + b.GetDouble("ORE"));
                }
            }
            // Stored lines no live row writes any more: removed, marked or
            // dropped from the buffer.
            for (const uint32_t r : x.righeMemorizzate(numero, data, causale))
                if (!scritte.count(r))
                    Elimina_record_documento(reg, m, r);
            // Placed after the deletions, so that the commitment is worked out from the final
            // stored lines.
            if (Stato_impegna_officina(testata.stato, false) &&
                !x.impegno(numero, data, causale, Impegno_officina::Rimetti))
                return false;
        }
        Tabella &e = x.tempi;
        Tabella &ot = x.offtempo;
        std::set<uint32_t> scritti;
        for (uint32_t i = 1; i <= e.RecCount(); ++i) {
            e.Go(i);
            if (e.Eof() || rigaTolta(e))
                continue;
            const uint32_t punta = modifica ? recordCampo(e, "PUNTA") : 0;
            // Here the number is enough to recognise the sheet's own row, since working times
            // carry the day worked as their date.
            const bool proprio = punta > 0 && Record_vivo(ot, punta) && ot.GetLong("NUMERO") == numero;
            e.Go(i);
            // The number is the one key field to fill in: date and mechanic were entered with the
            // row.
            e.ReplaceLong("NUMERO", numero);
            e.Commit();
            scritti.insert(Scrivi_riga_documento(reg, ot, e, proprio ? punta : 0, proprio));
        }
        for (const uint32_t r : x.tempiMemorizzati(numero))
            if (!scritti.count(r))
                Elimina_record_documento(reg, ot, r);

        Tabella &o = x.officina;
        if (modifica) {
            o.Go(record);
            // The before-image has to be taken before the first field is replaced, otherwise an
            // interrupted save could not restore the old header.
            reg.Prima_di_modificare(o);
        } else {
            reg.Accoda(o);
            // Number, date, causal and customer are written with a new record alone; a later save
            // of the same sheet leaves them as they are.
            o.ReplaceLong("NUMERO", numero);
            o.ReplaceDate("DATA", data);
            o.ReplaceDouble("CODCAUSA", causale);
            o.ReplaceDouble("MMCC", testata.mmcc);
            o.ReplaceDouble("SSSS", testata.ssss);
            record = o.RecNo();
        }
        const Testata_scheda_lavoro &t = testata;
        o.ReplaceString("SIGLA", t.sigla);
        o.ReplaceDouble("MECCANICO", t.meccanico);
        // The sum of the time rows kept by OreMin_dettaglio. The hours report uses it to share the
        // sold time among the rows.
        o.ReplaceDouble("TOREMAN", manodopera.ore);
        o.ReplaceDouble("TMINMAN", manodopera.minuti);
        // For an invoiced sheet the save stops at initials, mechanic and labour time; the
        // remaining fields belong to what was invoiced.
        if (!fatturata) {
            // A save stores S or A and never F; the invoiced state is set through Cambia_stato.
            o.ReplaceString("STATO", t.stato == u"S" ? QStringLiteral("S") : QStringLiteral("A"));
            o.ReplaceDouble("PAGAMENTO", t.pagamento);
            o.ReplaceDouble("LISTINO", t.listino);
            o.ReplaceDouble("SCONTO1", t.sconto1);
            o.ReplaceDouble("SCONTO2", t.sconto2);
            o.ReplaceDouble("SCONTOPAG", t.scontopag);
            o.ReplaceString("RICFAT", t.ricfat);
            o.ReplaceDate("DATACON", t.datacon);
            o.ReplaceString("ORACON", t.oracon);
            o.ReplaceDate("DATACAR", t.datacar);
            o.ReplaceString("ORACAR", t.oracar);
            o.ReplaceString("TELAIO", t.telaio);
            o.ReplaceString("TELAIOINT", t.telaioint);
            o.ReplaceString("MARCA", t.marca);
            o.ReplaceString("MODELLO", t.modello);
            o.ReplaceString("COLORE", t.colore);
            o.ReplaceString("MOTORE", t.motore);
            o.ReplaceString("TARGA", t.targa);
            o.ReplaceDouble("ANNO", t.anno);
            o.ReplaceDouble("KM", t.km);
            o.ReplaceString("CONDIZIONI", t.condizioni);
            o.ReplaceString("T_LAV", t.t_lav);
            o.ReplaceString("ALTRO", t.altro);
            o.ReplaceString("NUMCARD", t.numcard);
            o.ReplaceDouble("T_ANNOGAR", t.t_annogar);
            o.ReplaceDate("DATAINIGAR", t.datainigar);
            o.ReplaceDouble("T_TAG", t.t_tag);
            o.ReplaceDate("DATAREV", t.datarev);
            o.ReplaceString("DOC_LIB", spunta(t.doc_lib));
            o.ReplaceString("DOC_CDP", spunta(t.doc_cdp));
            o.ReplaceString("DOC_BOL", spunta(t.doc_bol));
            o.ReplaceString("DOC_ASS", spunta(t.doc_ass));
            o.ReplaceString("INT_MEC", spunta(t.int_mec));
            o.ReplaceString("INT_ELE", spunta(t.int_ele));
            o.ReplaceString("INT_CAR", spunta(t.int_car));
            o.ReplaceString("INT_ALT", t.int_alt);
            for (int i = 0; i < 3; ++i) {
                const std::string n = std::to_string(i + 1);
                o.ReplaceString("INCONVE" + n, t.inconve[i]);
                o.ReplaceString("LAVORI" + n, t.lavori[i]);
                o.ReplaceString("SOSTIT" + n, t.sostit[i]);
            }
            o.ReplaceString("LAVORI", t.lavori_check);
            o.ReplaceDouble("DEPUSCITA", Deposito_valido(t.depuscita));
            // The taxable total from the check step, not worked out again under the locks.
            o.ReplaceDouble("TIMP", T.imponibile);
            o.ReplaceDouble("TMD", tmd);
            o.ReplaceDouble("TOREMD", toremd);
            o.ReplaceDouble("TORELAV", torelav);
        }
        o.Commit();
        Rileggi_dopo_commit(o);
        return true;
    };
    passi.uscite = [&] {
        // The line goes out for a new sheet, and for a changed one just when riga_file asks for
        // it. Without a usable folder nothing is written.
        const QString cartella = cartella_file.trimmed();
        if (cartella.isEmpty() || !QFileInfo(cartella).isDir() || (modifica && !riga_file))
            return;
        const QString file = QDir(cartella).filePath(QStringLiteral("OFFICINA.TXT"));
        QString errore;
        // A failure here is shown and goes no further: this step returns nothing, so it cannot
        // turn the save into a failed one.
        if (!Accoda_file_condiviso(file,
                                   Riga_file_officina({.numero = numero,
                                                       .data = data,
                                                       .mmcc = testata.mmcc,
                                                       .ssss = testata.ssss,
                                                       .cliente = nome_cliente}),
                                   errore))
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile scrivere il file ") + file +
                             QStringLiteral(" : ") + errore);
    };
    if (!Esegui_registrazione(passi)) {
        // When the checks had passed and no field was named, the failure came from locks or
        // writing; the form is then sent to a neutral field.
        if (controllato && campo_errore.isEmpty())
            campo_errore = QStringLiteral("ED_SIGLA");
        return false;
    }
    tenuta.record = 0; // the form goes on to a new sheet (Nuovo)
    x.concluso = true;
    x.record_salvato = record;
    // The header takes the number actually stored, which for an automatic one was not known
    // before.
    testata.numero = numero;
    return true;
}

// Deletes the loaded sheet with its lines and times. A sheet held by another workstation or
// already invoiced is refused before any lock is asked for.
bool Scheda_lavoro::Elimina()
{
    Impl &x = *d;
    campo_errore.clear();
    if (!Caricato() || x.concluso)
        return false;
    if (Sola_lettura()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !") + Testo_stato());
        return false;
    }
    if (Fatturata()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Scheda già contabilizzata. Impossibile effettuare modifiche"));
        campo_errore = QStringLiteral("ED_SIGLA");
        return false;
    }
    Tenuta_testata_cliente tenuta{x.officina, m_record_testata};
    const auto [numero, data, causale, memorizzati] = x.caricata();
    Passi_registrazione passi;
    // Lines and times are locked whole, since all those of the sheet are going to be deleted;
    // articles and header are locked record by record.
    passi.blocchi = [&](Blocchi_documento &blocchi) {
        x.blocchiCaricata(blocchi, memorizzati, m_record_testata);
        blocchi.Tabella_intera(x.offmov);
        blocchi.Tabella_intera(x.offtempo);
    };
    passi.numero = [&] { return x.copiaValida(m_record_testata); };
    passi.documento = QStringLiteral("Eliminazione ") + x.documento(numero, data);
    passi.scrivi = [&](Registrazione &reg) {
        // The commitment is taken away while the lines still exist, because it is worked out from
        // them.
        if (Stato_impegna_officina(x.stato_memorizzato, false) &&
            !x.impegno(numero, data, causale, Impegno_officina::Togli))
            return false;
        for (const uint32_t r : x.righeMemorizzate(numero, data, causale))
            Elimina_record_documento(reg, x.offmov, r);
        for (const uint32_t r : x.tempiMemorizzati(numero))
            Elimina_record_documento(reg, x.offtempo, r);
        // The header goes last, after everything that refers to its number.
        Elimina_record_documento(reg, x.officina, m_record_testata);
        return true;
    };
    if (!Esegui_registrazione(passi)) {
        campo_errore = QStringLiteral("ED_SIGLA");
        return false;
    }
    tenuta.record = 0;
    x.concluso = true;
    return true;
}

// Changes nothing but the state and, where needed, the commitment of the articles; unlike Salva it
// also accepts F and can lead an invoiced sheet back to another state.
bool Scheda_lavoro::Cambia_stato(const QString &nuovo)
{
    Impl &x = *d;
    const QString stato = nuovo.trimmed().toUpper();
    if (!Caricato() || x.concluso || Sola_lettura() || (stato != u"A" && stato != u"S" && stato != u"F"))
        return false;
    const uint32_t record = m_record_testata;
    const auto [numero, data, causale, memorizzati] = x.caricata();
    Passi_registrazione passi;
    // Lines and times are not locked, because they stay unwritten; the article records are needed
    // for the commitment.
    passi.blocchi = [&](Blocchi_documento &blocchi) { x.blocchiCaricata(blocchi, memorizzati, record); };
    passi.numero = [&] {
        x.officina.Refresh();
        // Looser than copiaValida: a state changed meanwhile does not stop the change, it is read
        // again here and taken as the starting point.
        if (!Record_vivo(x.officina, record) || x.officina.GetLong("NUMERO") != numero)
            return false;
        x.stato_memorizzato = x.officina.GetTrimString("STATO").toUpper();
        return true;
    };
    passi.documento = x.documento(numero, data);
    passi.scrivi = [&](Registrazione &reg) {
        Tabella &o = x.officina;
        o.Go(record);
        reg.Prima_di_modificare(o);
        o.ReplaceString("STATO", stato);
        o.Commit();
        Rileggi_dopo_commit(o);
        const bool prima = Stato_impegna_officina(x.stato_memorizzato, false);
        const bool dopo = Stato_impegna_officina(stato, false);
        // When both states commit the articles, or neither does, the quantities are already right,
        // and touching them would count them twice or remove them wrongly.
        if (prima == dopo)
            return true;
        return x.impegno(numero, data, causale, dopo ? Impegno_officina::Rimetti : Impegno_officina::Togli);
    };
    Tenuta_testata_cliente tenuta{x.officina, record};
    if (!Esegui_registrazione(passi))
        return false;
    tenuta.record = 0;
    // The sheet is loaded again, so state, buffers and totals match the tables; changes not saved
    // before the call are lost. The result is that of this loading.
    return Carica_record(record);
}

} // namespace vorn
