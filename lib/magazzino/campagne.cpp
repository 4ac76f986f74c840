/*
 * Loads, checks, saves and deletes one campaign, its CAMPAGNE header and its CAMPADET lines, on
 * top of the header logic shared through Testata_numerata. The constructor binds that base to the
 * tables and the counter field; the two overrides fill and empty m_dati, m_righe and m_avviso
 * around a load. Salva writes nothing by itself at first: it fills a Passi_registrazione with
 * callbacks for checks, locks, number and writing, then hands them to Registra_testata. Those
 * callbacks share Salva's locals by reference, so the number chosen under the locks is the one
 * later written.
 */
#include "lib/magazzino/campagne.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/archivi_documento.h"
#include "lib/documenti/base/blocchi_documento.h"
#include "lib/documenti/base/importi.h"
#include "lib/documenti/registrazione.h"
#include "lib/documenti/righe_cliente.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/blocchi.h"
#include "lib/interfaccia/messaggi.h"
#include "platform/table/table_error.h"

#include <algorithm>
#include <set>

namespace vorn {

namespace {

// Seeks the customer by the two code parts, four characters wide each, and leaves the table on
// whatever record the seek reached. The deleted flag and both fields are tested after the hit, so
// a record with other codes does not pass for the customer.
bool clienteEsiste(Tabella &c, int mmcc, int ssss)
{
    c.Refresh();
    c.SetOrder(1);
    return c.Seek(Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4)) && !c.IsDeleted() &&
           c.GetLong("MMCC") == mmcc && c.GetLong("SSSS") == ssss;
}

// Gives an empty text when the code has no record; otherwise moves ARTICOLI to the article.
QString descrizioneArticolo(Tabella &a, const QString &codice)
{
    const uint32_t r = Archivi_documento::Record_codice(a, codice);
    if (r == 0)
        return {};
    a.Go(r);
    return a.GetTrimString("DESC");
}

} // namespace

// Six characters, the width of NUMERO in the work copy.
QString Chiave_campagna(int numero)
{
    return Numero_con_spazi(numero, 6);
}

// Stops at the first refused line. Within a line the order is code, quantity, repetition, so the
// question about a repeated article is asked just for lines that are otherwise valid.
bool Controllo_righe_campagna(const std::vector<Riga_campagna> &righe)
{
    // Holds the codes trimmed and in upper case, the form in which Salva stores them: "ab1 " and
    // "AB1" are the same article.
    std::set<QString> visti;
    bool accetta_tutti = false;
    int vive = 0;
    for (size_t k = 0; k < righe.size(); ++k) {
        const Riga_campagna &r = righe[k];
        if (r.eliminato)
            continue;
        ++vive;
        // A line without a work record is named by its place in the vector, removed lines
        // included: with the first line removed, the second is still called 2.
        const uint32_t n = r.riga ? r.riga : uint32_t(k + 1);
        const QString riga = QStringLiteral(", alla Riga N° ") + QString::number(n);
        const QString codice = r.articolo.trimmed().toUpper();
        if (codice.isEmpty()) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Codice non specificato") + riga);
            return false;
        }
        // Rounded to the three decimals that are stored, so 0.0004 becomes 0 and is refused here
        // instead of being written as a zero quantity.
        if (Arrotonda(3, r.qta) <= 0) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Codice \"") + codice +
                             QStringLiteral("\" con qtà non specificata o minore di zero") + riga);
            return false;
        }
        // insert reports false in .second when the code was already there. A third line with the
        // same code asks again unless "Accetta tutti" was chosen, which skips the test for the
        // remaining lines.
        if (!accetta_tutti && !visti.insert(codice).second) {
            const int scelta = Messaggio_pulsanti(
                QStringLiteral("ATTENZIONE !\n\nRiga n° ") + QString::number(n) +
                    QStringLiteral("\n\nArticolo movimentato più volte.\n\nCodice : ") + codice +
                    QStringLiteral("\nDescrizione : ") + r.desc.trimmed() + QStringLiteral("\n\nCosa fare ?"),
                QStringLiteral(" Verifica "),
                {QStringLiteral("Accetta"), QStringLiteral("Annulla"), QStringLiteral("Accetta tutti")});
            // The buttons count from 1: 2 is "Annulla", 3 is "Accetta tutti"; another answer
            // accepts this one line.
            if (scelta == 2)
                return false;
            if (scelta == 3)
                accetta_tutti = true;
        }
    }
    // Reached with an empty vector as well as when every line is marked removed.
    if (vive == 0) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Campagna senza dettagli"));
        return false;
    }
    return true;
}

struct Campagna_vendita::Impl : Archivi_documento
{
    Impl() : Archivi_documento(QStringLiteral("_CAMPADET")) {}

    Tabella campagne{QStringLiteral("CAMPAGNE")}, campadet{QStringLiteral("CAMPADET")},
        articoli{QStringLiteral("ARTICOLI")}, clienti{QStringLiteral("CLIENTI")}, tab_mag{QStringLiteral("TAB_MAG")},
        artagg{QStringLiteral("ARTAGG")}, artcom{QStringLiteral("ARTCOM")}, condvend{QStringLiteral("CONDVEND")};

    // The pointers refer to members of this object, so they are good as long as the Impl lives.
    std::vector<Tabella *> tabelle() override
    {
        return {&artagg, &artcom, &articoli, &campadet, &campagne, &clienti, &condvend, &tab_mag};
    }
};

namespace {

// The work copy the form's grid edits: the line fields, then the form's own.
constexpr std::initializer_list<Campo_lavoro> Campi_campadet = {
    {"NUMERO", 'N', 6, 0},    {"ARTICOLO", 'C', 20, 0}, {"QTA", 'N', 13, 3},   {"DATAINI", 'D', 8, 0},
    {"DATAFIN", 'D', 8, 0},   {"MMCC", 'N', 4, 0},      {"SSSS", 'N', 4, 0},   {"DESC", 'C', 90, 0},
    {"SELEZIONA", 'N', 1, 0}, {"TIPO", 'C', 1, 0},      {"RECART", 'N', 6, 0}, {"PUNTA", 'N', 6, 0},
    {"ELIMINATO", 'N', 1, 0},
};

} // namespace

Campagna_vendita::Campagna_vendita() : d(std::make_unique<Impl>())
{
    // d is already built by the initializer list, so its tables can be bound here. N_CAMPAGNA is
    // the same TAB_MAG field that Salva advances through Scrivi_contatore.
    Usa_testata(*d, d->campagne, d->tab_mag,
                {.file = QStringLiteral("_CAMPADET.DBF"),
                 .campi = Campi_campadet,
                 .contatore = "N_CAMPAGNA",
                 .attesa = true,
                 .documento = QStringLiteral("Campagna n. "),
                 .eliminata = QStringLiteral("ATTENZIONE ! Campagna eliminata da un'altra postazione."),
                 .campo = QStringLiteral("ME_DATAINI")});
}

Campagna_vendita::~Campagna_vendita()
{
    // Closed here, while d and its tables still exist: by the time the base destructor runs, this
    // class's members are gone.
    Chiudi();
}

// Must run before another load: Leggi_testata appends to m_righe and sets m_avviso just when the
// customer is missing, so old lines or an old warning would otherwise stay.
void Campagna_vendita::Dimentica_testata()
{
    m_dati = {};
    m_righe.clear();
    m_avviso.clear();
}

// Reads the record CAMPAGNE stands on. A missing customer gives a warning and the campaign still
// loads, though Salva refuses it until an existing customer is chosen.
void Campagna_vendita::Leggi_testata()
{
    Tabella &t = d->campagne;
    m_dati.numero = t.GetLong("NUMERO");
    m_dati.dataini = t.GetDate("DATAINI");
    m_dati.datafin = t.GetDate("DATAFIN");
    m_dati.mmcc = t.GetLong("MMCC");
    m_dati.ssss = t.GetLong("SSSS");
    m_dati.note1 = t.GetTrimString("NOTE1");
    m_dati.note2 = t.GetTrimString("NOTE2");
    m_dati.note3 = t.GetTrimString("NOTE3");
    if (!clienteEsiste(d->clienti, m_dati.mmcc, m_dati.ssss))
        m_avviso = QStringLiteral("ATTENZIONE ! Cliente inesistente");
    Tabella &r = d->campadet;
    for (const uint32_t rec : Record_numero(r, m_dati.numero)) {
        r.Go(rec);
        Riga_campagna riga;
        riga.articolo = r.GetTrimString("ARTICOLO").toUpper();
        riga.qta = r.GetDouble("QTA");
        riga.record = rec;
        m_righe.push_back(riga);
    }
    // An article no longer in ARTICOLI leaves the description empty and the line in place.
    for (Riga_campagna &riga : m_righe)
        riga.desc = descrizioneArticolo(d->articoli, riga.articolo);
}

bool Campagna_vendita::Salva(const Dati_campagna &v, const std::vector<Riga_campagna> &righe, Esito_campagna &e,
                             const std::function<void(const QString &)> &stato)
{
    e = {};
    const auto mostra = [&stato](const QString &testo) {
        if (stato)
            stato(testo);
    };
    // Closed archives end the save without a message and with e freshly reset.
    if (!d->aperto)
        return false;
    Tabella &campagne = d->campagne, &campadet = d->campadet, &tab_mag = d->tab_mag;
    const bool caricato = m_record != 0;
    const uint32_t record = m_record;
    // A loaded campaign keeps its own number, whatever v.numero holds: campaign 12 saved with 15
    // in the form data stays 12.
    int numero = caricato ? m_dati.numero : v.numero;
    bool da_contatore = false;

    // Used twice for a typed number: in the checks, to refuse early, and again under the locks,
    // because another workstation may have taken the number in between.
    const auto numeroTipato = [&] {
        return Numero_tipato(
            e, numero, [&] { return Record_di_numero(campagne, numero); },
            QStringLiteral("ATTENZIONE ! Campagna già presente in archivio"),
            QStringLiteral("ATTENZIONE ! N° Campagna maggiore di quello esistente in tabella"));
    };

    Passi_registrazione passi;
    passi.controlli = [&] {
        // The warehouse settings read afresh for the counter.
        tab_mag.Close();
        bool riaperto = false;
        try {
            riaperto = Apri_archivi(false, {&tab_mag}, {}, d->catalogo, true);
        } catch (const TableError &x) {
            Mostra_errore_tabella(x);
        }
        // A TableError has already been shown at this point and this message follows it. e.chiudi
        // tells the form to close, since TAB_MAG is not available for numbering.
        if (!riaperto) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile aprire la Tabella Magazzino. FINE LAVORO"));
            e.chiudi = true;
            return false;
        }
        tab_mag.GoBottom();
        tab_mag.GoTop();
        if (!v.dataini.isValid())
            return Rifiuta(e, QStringLiteral("ATTENZIONE ! Inserire la Data di Inizio Campagna"),
                           QStringLiteral("ME_DATAINI"));
        if (!v.datafin.isValid())
            return Rifiuta(e, QStringLiteral("ATTENZIONE ! Inserire la Data di Fine Campagna"),
                           QStringLiteral("ME_DATAFIN"));
        // A period that ends before it starts would never commit anything:
        // refused, though the order of the dates is otherwise not checked.
        if (v.datafin < v.dataini)
            return Rifiuta(
                e, QStringLiteral("ATTENZIONE ! La Data di Fine Campagna è precedente alla Data di Inizio Campagna."),
                QStringLiteral("ME_DATAFIN"));
        // Both parts are needed: 12 with 0 is refused here, before the table is searched.
        if (v.mmcc == 0 || v.ssss == 0)
            return Rifiuta(e, QStringLiteral("ATTENZIONE ! Selezionare il Cliente"), QStringLiteral("AE_MMCC"));
        if (!clienteEsiste(d->clienti, v.mmcc, v.ssss))
            return Rifiuta(e, QStringLiteral("ATTENZIONE ! Cliente errato"), QStringLiteral("AE_MMCC"));
        if (!numeroTipato())
            return false;
        // Last of the checks, since it may put questions to the user that would be wasted if a
        // date or the customer were then refused.
        if (!Controllo_righe_campagna(righe)) {
            e.campo = QStringLiteral("DBG_CAM");
            return false;
        }
        return true;
    };
    // The branch depends on caricato alone, so a new campaign with a typed number also locks
    // TAB_MAG: that number is checked against the counter. A loaded one does not touch the counter
    // and locks its header instead.
    passi.blocchi = [&](Blocchi_documento &blocchi) {
        blocchi.Tabella_intera(campadet, QStringLiteral("Tabella Dettagli Campagna"));
        if (caricato)
            blocchi.Record(campagne, record);
        else
            blocchi.Record(tab_mag, 1, QStringLiteral("Tabella Magazzino"));
    };
    // Three ways: a loaded campaign must still exist, a typed number such as 37 is tested again,
    // and 0 or less takes the next number from the counter.
    passi.numero = [&] {
        if (caricato)
            return Ancora_viva(e, numero);
        if (numero > 0)
            return numeroTipato();
        mostra(QStringLiteral(" Assegnazione numero in corso ..."));
        if (!Numero_dal_contatore(e, numero, QStringLiteral("la Campagna")))
            return false;
        // Set after the counter has given a number, so a typed number leaves N_CAMPAGNA unchanged
        // in the writing step.
        da_contatore = true;
        return true;
    };
    passi.documento = QStringLiteral("Campagna");
    // A callback, not a text, because a number from the counter is still unknown when the steps
    // are being filled.
    passi.nome_documento = [&] { return QStringLiteral("Campagna n° ") + QString::number(numero); };
    uint32_t scritto = record;
    passi.scrivi = [&](Registrazione &reg) {
        mostra(QStringLiteral(" Aggiornamento Campagna n° ") + QString::number(numero) +
               QStringLiteral(" in corso..."));
        // The header first: no line exists without it.
        if (caricato) {
            campagne.Go(record);
            // Must come before the first Replace: the bracket needs the record as it was to be
            // able to undo the change.
            reg.Prima_di_modificare(campagne);
        } else {
            try {
                reg.Accoda(campagne);
            } catch (const TableError &x) {
                // Just a lock held by others becomes a message and a refusal; other table errors
                // go on to the caller of this step.
                if (!x.is({TableError::Kind::Locked, TableError::Kind::InUse}))
                    throw;
                Mostra_messaggio(QStringLiteral(
                    "ATTENZIONE !\n\nLa Tabella Campagne è bloccata da altro utente.\nImpossibile confermare."));
                e.campo = QStringLiteral("ME_DATAINI");
                return false;
            }
            campagne.ReplaceDouble("NUMERO", numero);
        }
        campagne.ReplaceDouble("MMCC", v.mmcc);
        campagne.ReplaceDouble("SSSS", v.ssss);
        campagne.ReplaceDate("DATAINI", v.dataini);
        campagne.ReplaceDate("DATAFIN", v.datafin);
        campagne.ReplaceString("NOTE1", v.note1.trimmed());
        campagne.ReplaceString("NOTE2", v.note2.trimmed());
        campagne.ReplaceString("NOTE3", v.note3.trimmed());
        campagne.Commit();
        Rileggi_dopo_commit(campagne);
        // For a new campaign this is where the record becomes known; until then scritto is 0.
        scritto = campagne.RecNo();
        if (da_contatore && !Scrivi_contatore(tab_mag, 1, "N_CAMPAGNA", numero))
            return false;

        // The records the campaign already has are passed along with the new lines; a new campaign
        // passes an empty list. The last callback fills the fields of a line, with code and
        // quantity normalised exactly as Controllo_righe_campagna tested them.
        Scrivi_righe_testata(
            reg, campadet, caricato ? Record_numero(campadet, numero) : std::vector<uint32_t>{}, righe,
            [](const Riga_campagna &) { return false; },
            [&](Tabella &t, const Riga_campagna &r) {
                t.ReplaceDouble("NUMERO", numero);
                t.ReplaceString("ARTICOLO", r.articolo.trimmed().toUpper());
                t.ReplaceDouble("QTA", Arrotonda(3, r.qta));
                t.ReplaceDate("DATAINI", v.dataini);
                t.ReplaceDate("DATAFIN", v.datafin);
                t.ReplaceDouble("MMCC", v.mmcc);
                t.ReplaceDouble("SSSS", v.ssss);
            });
        return true;
    };
    // The callbacks above run inside this call, so the locals they capture must outlive it. On
    // failure e.da_contatore stays false from the reset at the start.
    if (!Registra_testata(passi, e, numero, scritto))
        return false;
    e.da_contatore = da_contatore;
    return true;
}

bool Campagna_vendita::Elimina(Esito_campagna &e)
{
    e = {};
    Tabella &campagne = d->campagne, &campadet = d->campadet;
    // Number and record are copied first, so the callbacks do not depend on m_dati and m_record
    // staying unchanged during the deletion.
    const int numero = m_dati.numero;
    const uint32_t record = m_record;
    return Elimina_testata({.numero = numero,
                            .documento = QStringLiteral("Eliminazione Campagna n° ") + QString::number(numero),
                            .blocchi =
                                [&](Blocchi_documento &blocchi) {
                                    // CAMPADET before CAMPAGNE, as in Salva: with one order, a
                                    // save and a deletion cannot each wait for the other's lock.
                                    blocchi.Tabella_intera(campadet);
                                    blocchi.Record(campagne, record);
                                },
                            .righe =
                                [&](Registrazione &reg) {
                                    // The list of records is built once before the loop, so
                                    // deleting lines does not disturb the walk.
                                    for (const uint32_t r : Record_numero(campadet, numero))
                                        Elimina_record_documento(reg, campadet, r);
                                }},
                           e);
}

} // namespace vorn
