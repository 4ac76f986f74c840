/*
 * Keeps the packaging movements entered by hand: loading, checking, saving and deleting them, with
 * the stock and customer balances they move. Carica_record copies the stored lines into a work
 * buffer, where each line remembers its IMBDET record and the IMBALLI and IMBCLI rows it was
 * posted to. Salva runs Controllo_movimento, takes the locks, reads the stored movement again, and
 * then inside one posting bracket reverses each stored line and applies the new one. Elimina goes
 * the same way with the reversal alone. The customer as loaded is kept apart from the editable
 * header, because a reversal must hit the old balances. Apri has to succeed before the other
 * operations that use the tables.
 */
#include "lib/registrazioni/base/movimenti_imballi.h"

#include "lib/controlli/controlli.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/conversioni.h"
#include "lib/controlli/orologio.h"
#include "lib/documenti/base/archivi_documento.h"
#include "lib/documenti/base/blocchi_documento.h"
#include "lib/documenti/base/voci_imballi.h"
#include "lib/documenti/progressivi_clienti.h"
#include "lib/documenti/registrazione.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/registrazioni/base/imballi_documento.h"
#include "platform/ini/ini_file.h"
#include "platform/table/table_error.h"
#include "platform/table/table_files.h"

#include <QDir>

#include <algorithm>
#include <vector>

namespace vorn {

namespace {

// An invalid date becomes a blank mask of the same ten characters as a real one.
QString testoData(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QStringLiteral("  .  .    ");
}

// The kinds a stored movement may have. F, N and B, those of the sales documents, are loaded for
// reading only.
const QString Tipi = QStringLiteral("EUVIFNB");

} // namespace

// Holds the tables and the lock set behind the public class. The line buffer comes from the base,
// which gets the six tables declared here through tabelle().
struct Movimento_imballi::Impl : Archivi_documento
{
    Impl() : Archivi_documento(QStringLiteral("_IMBDET")) {}

    Tabella clienti{QStringLiteral("CLIENTI")}, imballi{QStringLiteral("IMBALLI")}, imbcli{QStringLiteral("IMBCLI")},
        imbdet{QStringLiteral("IMBDET")}, imbmov{QStringLiteral("IMBMOV")}, tab_mag{QStringLiteral("TAB_MAG")};
    Blocchi_documento blocchi;

    std::vector<Tabella *> tabelle() override { return {&clienti, &imballi, &imbcli, &imbdet, &imbmov, &tab_mag}; }

    // The record of a packaging code whatever its case or padding, 0 for an empty or unknown one.
    // On success IMBALLI is left on that record, and Carica_record reads the description from
    // there.
    uint32_t imballo(const QString &codice)
    {
        const QString c = codice.trimmed().toUpper();
        if (c.isEmpty())
            return 0;
        imballi.SetOrder(1);
        if (!imballi.Seek(c) || imballi.GetTrimString("CODICE").toUpper() != c)
            return 0;
        return imballi.RecNo();
    }

    // A negative value is read as 0, since converted directly it would become a huge record
    // number.
    static uint32_t record(const Table &t, const char *campo) { return uint32_t(std::max(0, t.GetInteger(campo))); }

    // The stored movement read again under the locks: empty while it and
    // every line loaded from it are still there, else why not.
    QString salvatoCambiato(uint32_t movimento, int numero, const QDate &data)
    {
        imbmov.Refresh();
        // A live record isn't enough: number and date must match as well, so a record that now
        // holds another movement is refused.
        imbmov.Go(movimento);
        if (imbmov.Eof() || imbmov.IsDeleted() || imbmov.GetLong("NUMERO") != numero || imbmov.GetDate("DATA") != data)
            return QStringLiteral("ATTENZIONE !\n\nMovimento eliminato da altro utente.\n\nImpossibile effettuare "
                                  "variazioni.");
        imbdet.Refresh();
        for (uint32_t i = 1; i <= buffer.RecCount(); ++i) {
            buffer.Go(i);
            const uint32_t punta = buffer.Eof() ? 0 : record(buffer, "PUNTA");
            // PUNTA 0 marks a line added since the load, which has nothing stored to compare.
            if (punta == 0)
                continue;
            imbdet.Go(punta);
            if (imbdet.Eof() || imbdet.IsDeleted() || imbdet.GetLong("NUMERO") != numero ||
                imbdet.GetDate("DATA") != data)
                return QStringLiteral("ATTENZIONE !\n\nMovimento modificato da altro utente dopo il caricamento.\n\n"
                                      "Ricaricare il Movimento prima di effettuare variazioni.");
        }
        return {};
    }

    // The movement's lock set, named once for the save and the deletion
    // (Blocchi_documento takes it in the global order): IMBDET whole, the
    // movement's record (0: a new one, IMBMOV whole with the settings row
    // it is numbered in), the packaging and customer balances of the
    // lines; nuove off: only the stored lines' (a deletion).
    void blocca(Blocchi_documento &b, uint32_t movimento, bool nuove)
    {
        // The whole table, because a save can append lines as well as rewrite or delete them.
        b.Tabella_intera(imbdet);
        if (movimento == 0) {
            b.Tabella_intera(imbmov);
            tab_mag.GoTop();
            b.Record(tab_mag, tab_mag.RecNo());
        } else {
            b.Record(imbmov, movimento);
        }
        for (uint32_t i = 1; i <= buffer.RecCount(); ++i) {
            buffer.Go(i);
            // A deletion skips the lines never stored, as nothing was posted for them.
            if (buffer.Eof() || (!nuove && buffer.GetInteger("PUNTA") <= 0))
                continue;
            if (nuove) {
                b.Record(imballi, record(buffer, "P_IMB"));
                b.Record(imbcli, record(buffer, "P_CIM"));
            }
            // Both the old and the new rows are needed: when a line changes from the packaging at
            // record 12 to the one at record 30, the reversal touches 12 and the new posting
            // touches 30.
            b.Record(imballi, record(buffer, "P_IMBPRE"));
            b.Record(imbcli, record(buffer, "P_CIMPRE"));
        }
    }
};

Movimento_imballi::Movimento_imballi() : d(std::make_unique<Impl>())
{
    Usa_archivi(*d);
}

// Defined here, where Impl is a complete type, as a unique_ptr to it requires.
Movimento_imballi::~Movimento_imballi()
{
    Chiudi();
}

// Can be called again on an open object, since it closes everything first; a failure leaves the
// tables closed. The extra buffer columns hold the description and the record numbers of the new
// (P_IMB, P_CIM) and of the stored (P_IMBPRE, P_CIMPRE) posting.
bool Movimento_imballi::Apri()
{
    Chiudi();
    if (!d->Apri_archivi_documento() || !Apri_buffer_righe(d->imbdet, d->buffer, QStringLiteral("_IMBDET.DBF"),
                                                           {{"DESCIMB", 'C', 50, 0},
                                                            {"P_IMB", 'N', 7, 0},
                                                            {"P_CIM", 'N', 7, 0},
                                                            {"P_IMBPRE", 'N', 7, 0},
                                                            {"P_CIMPRE", 'N', 7, 0}})) {
        Chiudi();
        return false;
    }
    // The options file had an older name: it takes the new one unless that
    // already exists; if the rename fails the old file is read.
    const auto cartella =
        resolvePath(QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("CONTROLLI")).toStdString());
    auto file = findInFolder(cartella, "M_GESIMB.ini");
    if (!file) {
        if (const auto vecchio = findInFolder(cartella, "GESIMB.ini")) {
            std::error_code ec;
            // The error_code form reports a failed rename instead of throwing, and ec then decides
            // which of the two names is read.
            std::filesystem::rename(*vecchio, cartella / "M_GESIMB.ini", ec);
            file = findInFolder(cartella, ec ? "GESIMB.ini" : "M_GESIMB.ini");
        }
    }
    // Without a readable file the switches are asked of an empty IniFile; only the value "1" turns
    // one on.
    IniFile ini;
    if (!file || !ini.load(*file))
        ini = IniFile();
    gestione_attiva = ini.readString(QStringLiteral("ATTIVA"), QStringLiteral("IMBALLI")).trimmed() == u"1";
    tutti_i_clienti = ini.readString(QStringLiteral("ATTIVA"), QStringLiteral("IMBCLI")).trimmed() == u"1";
    // Must be set before Nuovo, which otherwise returns before it empties the buffer.
    d->aperto = true;
    Nuovo();
    return true;
}

// The locks are given up while the tables they belong to are still open.
void Movimento_imballi::Chiudi()
{
    d->blocchi.Rilascia();
    d->Chiudi_tabelle();
}

// The header and the saved customer are reset even with the tables closed; releasing the locks and
// emptying the buffer need them open.
void Movimento_imballi::Nuovo()
{
    testata = {};
    testata.data = Oggi();
    data_digitata = QString();
    campo_errore.clear();
    mmcc_salvato = ssss_salvato = 0;
    m_record = 0;
    m_modificabile = true;
    if (!d->aperto)
        return;
    Blocca_archivi(false);
    Archivi_documento::Svuota({&d->buffer});
}

// A proposal only: nothing is locked or written, and another workstation may take the number
// first. With N_MOVIMB at 41 it returns 42 even if 42 is already used, whereas Salva looks for a
// free one.
int Movimento_imballi::Prossimo_numero()
{
    d->tab_mag.Refresh();
    d->tab_mag.GoTop();
    return d->tab_mag.Eof() ? 1 : d->tab_mag.GetInteger("N_MOVIMB") + 1;
}

uint32_t Movimento_imballi::Trova(int numero, const QDate &data)
{
    return Trova_movimento_imballi(numero, 0, testoData(data), &d->imbmov, false);
}

bool Movimento_imballi::Carica_record(uint32_t record)
{
    Impl &x = *d;
    Tabella &m = x.imbmov;
    m.Go(record);
    // Tested before Nuovo, so a failed load leaves the movement in memory as it was.
    if (m.Eof() || m.IsDeleted())
        return false;
    Nuovo();
    m_record = record;
    Testata_imballi &t = testata;
    t.numero = m.GetInteger("NUMERO");
    t.data = m.GetDate("DATA");
    t.tipo = m.GetTrimString("TIPO").toUpper();
    t.mmcc = mmcc_salvato = m.GetInteger("MMCC");
    t.ssss = ssss_salvato = m.GetInteger("SSSS");
    t.numdoc = m.GetInteger("NUMDOC");
    t.datdoc = m.GetDate("DATDOC");
    t.note = m.GetTrimString("NOTE");
    // The length is tested too, because an empty kind would count as contained in the list. A
    // movement with a wrong kind is still loaded in full, but can't be changed.
    if (t.tipo.size() != 1 || !Tipi.contains(t.tipo)) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Tipo Movimento errato."));
        m_modificabile = false;
    } else if (QStringLiteral("FNB").contains(t.tipo)) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Movimento non modificabile."));
        m_modificabile = false;
    }
    x.clienti.SetOrder(1);
    // A customer no longer on file only gives a warning; the lines are loaded all the same.
    if (t.mmcc > 0 && t.ssss > 0 && !x.clienti.Seek(Numero_con_spazi(t.mmcc, 4) + Numero_con_spazi(t.ssss, 4)))
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Cliente inesistente"));
    Tabella &det = x.imbdet;
    Tabella &b = x.buffer;
    det.Refresh();
    det.SetOrder(1);
    // With a soft seek the table stops at the first key not below the one sought, and the loop
    // then runs until number or date changes. A movement without lines ends it at once.
    det.SetSoftSeek(true);
    det.Seek(Numero_con_spazi(t.numero, 6) + Data_chiave(t.data));
    det.SetSoftSeek(false);
    std::vector<uint32_t> righe;
    for (; !det.Eof() && det.GetInteger("NUMERO") == t.numero && det.GetDate("DATA") == t.data; det.Skip())
        righe.push_back(det.RecNo());
    // The second pass goes by record number, so it doesn't depend on the index position while the
    // lookups run.
    for (uint32_t r : righe) {
        det.Go(r);
        b.AppendBlank();
        Copia_record(b, det);
        const uint32_t imb = x.imballo(det.GetTrimString("IMBALLO"));
        const uint32_t cim = Trova_imballo_cliente(t.mmcc, t.ssss, det.GetTrimString("IMBALLO"), x.imbcli, true);
        b.ReplaceString("DESCIMB", imb ? x.imballi.GetTrimString("IMBALLO") : QString());
        b.ReplaceDouble("P_IMB", imb);
        b.ReplaceDouble("P_CIM", cim);
        // At load the old and new record numbers are equal. Dati_imballo later changes P_IMB only,
        // so P_IMBPRE still names the row to reverse.
        b.ReplaceDouble("P_IMBPRE", imb);
        b.ReplaceDouble("P_CIMPRE", cim);
        b.ReplaceDouble("PUNTA", r);
        b.ReplaceDouble("ELIMINATO", 0);
        b.Commit();
    }
    b.GoTop();
    return true;
}

// A missing customer gives false without a message even when messaggio is set; the message is for
// one on file whose GESIMB isn't 1. With tutti_i_clienti on, being on file is enough.
bool Movimento_imballi::Cliente_abilitato(int mmcc, int ssss, bool messaggio)
{
    Tabella &c = d->clienti;
    c.SetOrder(1);
    if (mmcc <= 0 || ssss <= 0 || !c.Seek(Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4)))
        return false;
    if (tutti_i_clienti || c.GetInteger("GESIMB") == 1)
        return true;
    if (messaggio)
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Cliente non abilitato alla Gestione Imballi."));
    return false;
}

void Movimento_imballi::Dati_imballo(uint32_t rec)
{
    Impl &x = *d;
    Tabella &b = x.buffer;
    x.imballi.Go(rec);
    // An invalid record leaves the line untouched, as nothing has been blanked yet.
    if (x.imballi.Eof())
        return;
    // A new code blanks the line but its stored record numbers and marks.
    Azzera_record(b, b.RecNo(), 0, b.FieldCount() - 4);
    b.ReplaceString("IMBALLO", x.imballi.GetTrimString("CODICE").toUpper());
    b.ReplaceString("DESCIMB", x.imballi.GetTrimString("IMBALLO"));
    // P_CIM isn't set here: the balance row depends on the customer, and Controllo_movimento looks
    // it up.
    b.ReplaceDouble("P_IMB", rec);
    b.Commit();
}

bool Movimento_imballi::Aggiungi_riga(const QString &codice, int quantita)
{
    // Looked up before the append, so an unknown code leaves no blank line behind.
    const uint32_t rec = d->imballo(codice);
    if (!rec)
        return false;
    Tabella &b = d->buffer;
    b.AppendBlank();
    Dati_imballo(rec);
    // Written after Dati_imballo, which would blank a quantity set earlier.
    b.ReplaceDouble("QTA", quantita);
    b.Commit();
    return true;
}

// Replaces the whole buffer, loaded lines included, with the entries of lista. Unknown codes are
// dropped silently, and the count returned is of the lines really added, so a caller can compare
// it with what it passed.
int Movimento_imballi::Genera(const QString &lista)
{
    Tabella &b = d->buffer;
    b.SetOrder(0);
    b.Zap();
    int n = 0;
    for (const Voce_imballo &v : Leggi_voci_movimento(lista))
        if (Aggiungi_riga(v.codice, v.quantita))
            ++n;
    b.GoTop();
    return n;
}

// Stops at the first problem, shows its message and leaves in campo_errore the name of the field
// concerned. It isn't a pure check: it also writes P_CIM into each valid line, and both the lock
// set and the posting read that value, so it has to run before Blocca_archivi.
bool Movimento_imballi::Controllo_movimento()
{
    Impl &x = *d;
    campo_errore.clear();
    auto rifiuta = [&](const QString &testo, const QString &campo) {
        Mostra_messaggio(testo);
        campo_errore = campo;
        return false;
    };
    x.tab_mag.Refresh();
    x.tab_mag.GoTop();
    // Without a settings record no number can be checked or assigned; "FINE" takes the place of a
    // field name.
    if (x.tab_mag.Eof()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile aprire la Tabella Magazzino. FINE LAVORO"));
        campo_errore = QStringLiteral("FINE");
        return false;
    }
    Testata_imballi &t = testata;
    Tabella &b = x.buffer;
    if (!t.data.isValid())
        return rifiuta(QStringLiteral("ATTENZIONE ! Inserire la data del movimento"), QStringLiteral("ME_DATA"));
    // A null text means that nothing was typed. Typed text passes only when completing it changes
    // nothing.
    if (!data_digitata.isNull() && Completa_data(data_digitata) != data_digitata)
        return rifiuta(QStringLiteral("ATTENZIONE ! La data del movimento è errata."), QStringLiteral("ME_DATA"));
    const QDate inizio = QDate::fromString(Sessione_corrente().Data_inizio_esercizio, QStringLiteral("dd.MM.yyyy"));
    const QDate fine = QDate::fromString(Sessione_corrente().Data_fine_esercizio, QStringLiteral("dd.MM.yyyy"));
    // Both ends of the period are allowed, and an end that can't be read as a date isn't checked.
    if ((inizio.isValid() && t.data < inizio) || (fine.isValid() && t.data > fine))
        return rifiuta(QStringLiteral("ATTENZIONE ! Data del movimento inferiore o superiore al periodo di lavoro"),
                       QStringLiteral("ME_DATA"));
    // A negative typed value stands for none, and the header's own is used. Otherwise the two must
    // agree: 15 typed while the header still holds 12 is refused below as a wrong customer.
    const int mmcc = mmcc_digitato < 0 ? t.mmcc : mmcc_digitato, ssss = ssss_digitato < 0 ? t.ssss : ssss_digitato;
    if (mmcc == 0 || ssss == 0)
        return rifiuta(QStringLiteral("ATTENZIONE ! Selezionare il cliente"), QStringLiteral("AE_MMCC"));
    x.clienti.SetOrder(1);
    if (mmcc != t.mmcc || ssss != t.ssss || !x.clienti.Seek(Numero_con_spazi(t.mmcc, 4) + Numero_con_spazi(t.ssss, 4)))
        return rifiuta(QStringLiteral("ATTENZIONE ! Cliente errato"), QStringLiteral("AE_MMCC"));
    // Only a number given for a new movement is tested. A loaded one keeps its own, and 0 is left
    // for Salva to assign.
    if (!Caricato() && t.numero > 0) {
        const QString errore = Errore_numero_digitato(Trova(t.numero, t.data) != 0, t.numero,
                                                      x.tab_mag.GetInteger("N_MOVIMB"), QStringLiteral("Movimento"));
        if (!errore.isEmpty())
            return rifiuta(errore, QStringLiteral("AE_NUMERO"));
    }
    int valide = 0;
    for (uint32_t i = 1; i <= b.RecCount(); ++i) {
        if (!Riga_buffer_attiva(b, i))
            continue;
        if (stato)
            stato(QStringLiteral(" Riga ") + QString::number(i) + QStringLiteral(" di ") +
                  QString::number(b.RecCount()) + QStringLiteral(" ..."));
        // The number shown is the buffer's record number, so skipped lines count too.
        const QString suffisso = QStringLiteral(", alla Riga N° ") + QString::number(i);
        const QString codice = b.GetTrimString("IMBALLO");
        if (codice.isEmpty())
            return rifiuta(QStringLiteral("ATTENZIONE ! Imballo non specificato") + suffisso,
                           QStringLiteral("DBG_MOV"));
        // Happens, for instance, on a loaded line whose code is no longer in IMBALLI:
        // Carica_record stores 0 for it.
        if (b.GetInteger("P_IMB") <= 0)
            return rifiuta(QStringLiteral("ATTENZIONE ! Imballo con Puntatore Record non specificato") + suffisso,
                           QStringLiteral("DBG_MOV"));
        if (b.GetInteger("QTA") <= 0)
            return rifiuta(QStringLiteral("ATTENZIONE ! Imballo \"") + codice + QStringLiteral("/") +
                               b.GetTrimString("DESCIMB") + QStringLiteral("\" con qtà non specificata o errata") +
                               suffisso,
                           QStringLiteral("DBG_MOV"));
        // Looked up for the customer now in the header, which may have changed since the line was
        // loaded.
        b.ReplaceDouble("P_CIM", Trova_imballo_cliente(t.mmcc, t.ssss, codice, x.imbcli, true));
        b.Commit();
        ++valide;
    }
    // A movement can't be emptied by removing its lines and saving; Elimina is the way to remove
    // it.
    if (valide == 0)
        return rifiuta(QStringLiteral("ATTENZIONE ! Movimento senza dettagli"), QStringLiteral("DBG_MOV"));
    return true;
}

// Gives up the locks held before taking new ones, so the set always matches the lines now in the
// buffer and calls don't pile up.
bool Movimento_imballi::Blocca_archivi(bool blocca)
{
    Impl &x = *d;
    x.blocchi.Rilascia();
    if (!blocca)
        return true;
    x.blocca(x.blocchi, Caricato() ? m_record : 0, true);
    return x.blocchi.Prendi();
}

bool Movimento_imballi::Salva()
{
    Impl &x = *d;
    campo_errore.clear();
    if (!gestione_attiva) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Gestione Imballi non abilitata."));
        return false;
    }
    if (!m_modificabile) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Movimento non modificabile."));
        return false;
    }
    if (!Controllo_movimento())
        return false;
    // A refused set is released at once, in case part of it was taken.
    if (!Blocca_archivi(true)) {
        Blocca_archivi(false);
        return false;
    }
    // Releases the locks on each later exit, exceptions included. Declared before provvisorio and
    // reg, it is destroyed after them, so the locks outlast the posting bracket.
    struct Rilascio
    {
        Movimento_imballi &m;
        ~Rilascio() { m.Blocca_archivi(false); }
    } rilascio{*this};
    Testata_imballi &t = testata;
    const bool nuovo = !Caricato();
    if (!nuovo) {
        // Done only now, because before the locks were held another workstation could still have
        // changed the movement.
        const QString cambiato = x.salvatoCambiato(m_record, t.numero, t.data);
        if (!cambiato.isEmpty()) {
            Mostra_messaggio(cambiato);
            return false;
        }
    }
    bool assegnato = false;
    if (nuovo && t.numero <= 0) {
        if (stato)
            stato(QStringLiteral(" Assegnazione numero in corso ..."));
        // IMBMOV and the counter's row are locked at this point, so two workstations can't pick
        // the same number. With N_MOVIMB at 41 and 42 already in use, the result is 43.
        const int64_t n = Numero_libero_imballi(x.tab_mag, x.imbmov);
        // The number takes six characters in the search key, hence the upper limit.
        if (n <= 0 || n > 999999) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nIl numero assegnato (") + QString::number(n) +
                             QStringLiteral(") è inferiore o superiore al massimo consentito.") + QStringLiteral("\n") +
                             QStringLiteral("Impossibile confermare il movimento."));
            return false;
        }
        t.numero = int(n);
        assegnato = true;
    }
    // Stays active until the save has succeeded; the exits on failure leave it so.
    Numero_provvisorio provvisorio{t.numero, assegnato};
    Registrazione reg;
    if (!reg.Inizia(QStringLiteral("Movimento Imballi n° ") + QString::number(t.numero) + QStringLiteral(" del ") +
                        testoData(t.data),
                    Sessione_corrente().Area_1))
        return false;
    Tabella &m = x.imbmov;
    Tabella &det = x.imbdet;
    Tabella &b = x.buffer;
    const bool scritto = reg.Scrivi_e_termina([&] {
        // The header is appended before the lines, so a table held elsewhere is discovered before
        // any stock or balance has moved. Customer, document and notes are filled in at the end.
        if (nuovo) {
            try {
                reg.Accoda(m);
                m.ReplaceLong("NUMERO", t.numero);
                m.ReplaceDate("DATA", t.data);
                m.ReplaceString("TIPO", t.tipo);
                m.Commit();
                Rileggi_dopo_commit(m);
            } catch (const TableError &) {
                // The header table held by another workstation: nothing is
                // written (the bracket gives the number back).
                Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nLa Tabella Imballi Movimenti è bloccata da altro "
                                                "utente.\nImpossibile confermare il movimento."));
                return false;
            }
            // Journalled: an undone save gives the number back while it is
            // still the counter's last.
            x.tab_mag.GoTop();
            // A number typed by the user doesn't move the counter; only one assigned here does.
            if (assegnato && !Scrivi_contatore(x.tab_mag, x.tab_mag.RecNo(), "N_MOVIMB", t.numero)) {
                return false;
            }
        } else {
            m.Go(m_record);
            reg.Prima_di_modificare(m);
        }
        if (stato)
            stato(QStringLiteral(" Aggiornamento Movimento n° ") + QString::number(t.numero) + QStringLiteral(" del ") +
                  testoData(t.data) + QStringLiteral(" in corso..."));
        // Read before the header is rewritten below, because the reversal must use the kind the
        // lines were posted with even if the user has changed it.
        const QString tipo_salvato = nuovo ? QString() : m.GetTrimString("TIPO").toUpper();
        const uint32_t record_testata = m.RecNo();
        for (uint32_t i = 1; i <= b.RecCount(); ++i) {
            b.Go(i);
            if (b.Eof())
                continue;
            const bool cancellata = b.IsDeleted() || b.GetInteger("ELIMINATO") == 1;
            const uint32_t punta = Impl::record(b, "PUNTA");
            // A stored line is reversed even when nothing in it changed. With 10 stored and 7 now
            // entered, 10 is taken back and 7 applied, so the rows end up as if only 7 had been
            // posted.
            if (punta > 0 && !nuovo) {
                det.Go(punta);
                if (!det.Eof() && !det.IsDeleted()) {
                    // Code and quantity come from IMBDET and not from the buffer, which already
                    // holds the edited values; the customer is likewise the one saved at load.
                    if (!Aggiorna_imballi_cliente(x.imballi, x.imbcli,
                                                  {.applica = false,
                                                   .imballo = det.GetTrimString("IMBALLO"),
                                                   .tipo_movimento = tipo_salvato,
                                                   .quantita = det.GetInteger("QTA"),
                                                   .record_imballo = Impl::record(b, "P_IMBPRE"),
                                                   .record_cliente = Impl::record(b, "P_CIMPRE"),
                                                   .mmcc = mmcc_salvato,
                                                   .ssss = ssss_salvato})) {
                        return false;
                    }
                    if (cancellata) {
                        det.Go(punta);
                        // The bracket must know the record before it changes, or an undone save
                        // couldn't restore it.
                        reg.Prima_di_modificare(det);
                        det.Delete();
                        det.Commit();
                        Rileggi_dopo_commit(det);
                    }
                }
            }
            b.Go(i);
            if (cancellata)
                continue;
            // Each line repeats the header's number and date, by which Carica_record finds it
            // again.
            b.ReplaceLong("NUMERO", t.numero);
            b.ReplaceDate("DATA", t.data);
            b.ReplaceString("TIPO", t.tipo);
            b.ReplaceDouble("MMCC", t.mmcc);
            b.ReplaceDouble("SSSS", t.ssss);
            b.Commit();
            // A stored line is rewritten in its own record, a new one appended.
            if (punta > 0 && !nuovo) {
                det.Go(punta);
                reg.Prima_di_modificare(det);
            } else {
                reg.Accoda(det);
            }
            Copia_record(det, b);
            det.Commit();
            Rileggi_dopo_commit(det);
            b.ReplaceDouble("PUNTA", det.RecNo());
            b.Commit();
            // Comes after the reversal of the same line, with the new kind and customer and the
            // P_IMB and P_CIM rows.
            if (!Aggiorna_imballi_cliente(x.imballi, x.imbcli,
                                          {.imballo = b.GetTrimString("IMBALLO"),
                                           .tipo_movimento = t.tipo,
                                           .quantita = b.GetInteger("QTA"),
                                           .record_imballo = Impl::record(b, "P_IMB"),
                                           .record_cliente = Impl::record(b, "P_CIM"),
                                           .mmcc = t.mmcc,
                                           .ssss = t.ssss})) {
                return false;
            }
        }
        // IMBMOV is put back on the header by record number before the remaining fields are
        // written.
        m.Go(record_testata);
        m.ReplaceLong("NUMDOC", t.numdoc);
        m.ReplaceDate("DATDOC", t.datdoc);
        m.ReplaceString("TIPO", t.tipo);
        m.ReplaceDouble("MMCC", t.mmcc);
        m.ReplaceDouble("SSSS", t.ssss);
        m.ReplaceString("NOTE", t.note);
        m.Commit();
        Rileggi_dopo_commit(m);
        m_record = record_testata;
        return true;
    });
    if (!scritto)
        return false;
    provvisorio.attivo = false;
    return true;
}

// Deletes the loaded movement by handing locks, recheck, description and writing to
// Esegui_registrazione. Edits not yet saved have no effect, since what is reversed is read from
// the tables.
bool Movimento_imballi::Elimina()
{
    Impl &x = *d;
    campo_errore.clear();
    if (!Caricato())
        return false;
    if (!m_modificabile) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Movimento non modificabile."));
        return false;
    }
    Tabella &b = x.buffer;
    Tabella &m = x.imbmov;
    Tabella &det = x.imbdet;
    Passi_registrazione passi;
    passi.blocchi = [&](Blocchi_documento &blocchi) { x.blocca(blocchi, m_record, false); };
    // A movement that has changed meanwhile is refused with its message, and the false returned
    // reports it.
    passi.numero = [&] {
        const QString cambiato = x.salvatoCambiato(m_record, testata.numero, testata.data);
        if (!cambiato.isEmpty())
            Mostra_messaggio(cambiato);
        return cambiato.isEmpty();
    };
    passi.documento = QStringLiteral("Eliminazione Movimento Imballi n° ") + QString::number(testata.numero) +
                      QStringLiteral(" del ") + testoData(testata.data);
    passi.scrivi = [&](Registrazione &reg) {
        m.Go(m_record);
        // Kind and customer are taken from the stored header, as those in testata may have been
        // edited.
        const QString tipo = m.GetTrimString("TIPO").toUpper();
        const int mmcc = m.GetInteger("MMCC"), ssss = m.GetInteger("SSSS");
        for (uint32_t i = 1; i <= b.RecCount(); ++i) {
            b.Go(i);
            const uint32_t punta = Impl::record(b, "PUNTA");
            // Lines the user has marked as removed aren't skipped: until a save they are still
            // stored and posted, so they must be reversed too.
            if (b.Eof() || punta == 0)
                continue;
            det.Go(punta);
            if (det.Eof() || det.IsDeleted())
                continue;
            if (!Aggiorna_imballi_cliente(x.imballi, x.imbcli,
                                          {.applica = false,
                                           .imballo = det.GetTrimString("IMBALLO"),
                                           .tipo_movimento = tipo,
                                           .quantita = det.GetInteger("QTA"),
                                           .record_imballo = Impl::record(b, "P_IMBPRE"),
                                           .record_cliente = Impl::record(b, "P_CIMPRE"),
                                           .mmcc = mmcc,
                                           .ssss = ssss}))
                return false;
            // Deleted only after its reversal, which reads code and quantity from this record. The
            // header goes last.
            Elimina_record_documento(reg, det, punta);
        }
        Elimina_record_documento(reg, m, m_record);
        return true;
    };
    if (!Esegui_registrazione(passi))
        return false;
    // Cleared only on success; header fields and buffer lines stay in memory.
    m_record = 0;
    return true;
}

// Reads the options without needing an open Movimento_imballi. Unlike Apri it never renames the
// older file, it just reads it when the newer one is absent. With no readable file the defaults of
// Opzioni_imballi are returned, and the list of comments gets no entries.
Opzioni_imballi Leggi_opzioni_imballi()
{
    Opzioni_imballi o;
    const auto cartella =
        resolvePath(QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("CONTROLLI")).toStdString());
    auto file = findInFolder(cartella, "M_GESIMB.ini");
    if (!file)
        file = findInFolder(cartella, "GESIMB.ini");
    IniFile ini;
    if (!file || !ini.load(*file))
        return o;
    const auto attivo = [&](const char *chiave) {
        return ini.readString(QStringLiteral("ATTIVA"), QString::fromLatin1(chiave)).trimmed() == u"1";
    };
    o.imballi = attivo("IMBALLI");
    o.imballi_tutti = attivo("IMBCLI");
    o.riepilogo_imballi = attivo("IMBFDR");
    o.qta_imballo1 = attivo("IMBQTA1");
    o.qta_imballo2 = attivo("IMBQTA2");
    const auto documento = [&](const char *chiave) {
        return ini.readString(QStringLiteral("DOCUMENTO"), QString::fromLatin1(chiave)).trimmed();
    };
    // toInt gives 0 for a missing or non-numeric value, so 0 also stands for "not set".
    o.causale_fattura = documento("CAUSALE").toInt();
    o.mmcc_fattura = documento("MMCC").toInt();
    o.ssss_fattura = documento("SSSS").toInt();
    // Once the file is read three entries are added, blank ones included, so a comment's position
    // tells which key it came from.
    for (const char *c : {"COMMENTO1", "COMMENTO2", "COMMENTO3"})
        o.commenti_fattura << documento(c);
    return o;
}

} // namespace vorn
