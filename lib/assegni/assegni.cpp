/*
 * Lists the cheques of one section, copies the list into two work tables and carries the
 * collections marked there back to the archive. Lista_assegni filters and sorts archive records
 * into a vector, and Scrivi_lavoro_assegni writes it to assxcf and copies the rows not yet
 * collected to assxinc. Marks set in assxinc are read back by Leggi_incassi_assegni, written to
 * the archive by Registra_incassi_assegni and then applied to both work tables by
 * Chiudi_incassi_assegni. Record numbers tie the steps together: PUNTA is the archive record,
 * PUNTADET the assxcf row. The work tables must have been created by Crea_lavoro_assegni before
 * they are filled.
 */
#include "lib/assegni/assegni.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/blocchi_documento.h"
#include "lib/documenti/registrazione.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/conti.h"
#include "platform/table/table_error.h"

#include <QFile>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace vorn {

namespace {

// A range on a date: with only the end an empty date is taken too.
bool intervalloAssegni(const QDate &d, const QDate &da, const QDate &a)
{
    // With a start bound an empty date is refused, so a range on the collection date that has a
    // start drops cheques with no such date.
    if (da.isValid() && a.isValid())
        return d.isValid() && d >= da && d <= a;
    if (a.isValid())
        return !d.isValid() || d <= a;
    if (da.isValid())
        return d.isValid() && d >= da;
    return true;
}

// An empty date becomes eight blanks, as wide as a real one such as 20240305, so it sorts first
// and the text after it in a key stays aligned.
QString dtosAssegni(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("yyyyMMdd")) : QStringLiteral("        ");
}

// Sort key for a list type. The fields and their order must match kChiavi_assegni, or the vector
// and the indexed work table would show different orders. Types 0 and 5 fall to the default, due
// date first, which keeps the months of type 5 together.
QString chiave(const Assegno &a, int tipo)
{
    const QString cliente = a.cliente.toUpper();
    switch (tipo) {
    case 1:
    case 6:
        return cliente + dtosAssegni(a.scadenza);
    case 2:
        return dtosAssegni(a.data) + cliente;
    case 3:
        return a.numero.toUpper() + dtosAssegni(a.scadenza);
    case 4:
        return dtosAssegni(a.data_incasso) + cliente;
    case 7:
        return a.incpag + dtosAssegni(a.scadenza) + cliente;
    default:
        return dtosAssegni(a.scadenza) + cliente;
    }
}

// Amounts are compared as whole cents because doubles are inexact: 0.29 * 100 gives
// 28.999999999999996, which llround turns into 29.
int64_t centesimiAssegno(double x)
{
    return std::llround(Arrotonda(2, x) * 100);
}

// The fields a cheque has both in its archive and in the work table.
void campiAssegno(Tabella &t, Assegno &a)
{
    a.numero = t.GetTrimString("NUMERO");
    a.note = t.GetTrimString("NOTE");
    a.mmcc = t.GetInteger("MMCC");
    a.ssss = t.GetInteger("SSSS");
    a.data = t.GetDate("DATA");
    a.scadenza = t.GetDate("SCADENZA");
    a.data_incasso = t.GetDate("DATAINC");
    a.importo = t.GetDouble("IMPORTO");
    a.incassato = t.GetInteger("INCASSATO") == 1;
}

} // namespace

std::vector<Assegno> Lista_assegni(Tabella &t, Tabella &conti, const Criteri_assegni &c)
{
    std::vector<Assegno> r;
    const bool clienti = c.sezione == u"C";
    t.Refresh();
    // Order 0 is the physical order; the stable sort below keeps it between cheques with equal
    // keys.
    t.SetOrder(0);
    for (t.GoTop(); !t.Eof(); t.Skip(1)) {
        if (t.GetTrimString("TIPO") != c.sezione)
            continue;
        Assegno a;
        a.record = t.RecNo();
        a.sezione = c.sezione;
        campiAssegno(t, a);
        if (!intervalloAssegni(a.data, c.da_data, c.a_data) ||
            !intervalloAssegni(a.scadenza, c.da_scadenza, c.a_scadenza) ||
            !intervalloAssegni(a.data_incasso, c.da_incasso, c.a_incasso))
            continue;
        // The account filter works only when both parts are above zero; with just one given it is
        // ignored.
        if (c.mmcc > 0 && c.ssss > 0 && (a.mmcc != c.mmcc || a.ssss != c.ssss))
            continue;
        if (!c.numero.trimmed().isEmpty() && a.numero != c.numero.trimmed())
            continue;
        // 1 keeps the cheques still to collect, 2 the collected ones, and other values keep both.
        if ((c.incassati == 1 && a.incassato) || (c.incassati == 2 && !a.incassato))
            continue;
        a.incpag = a.incassato ? QStringLiteral("si") : QStringLiteral("no");
        // Exactly one of the two table pointers is set, according to the section. The lookup is
        // relied on to leave conti on the account found, since the name is read from it straight
        // afterwards.
        Conto_cercato k{.clienti = clienti ? &conti : nullptr,
                        .fornitor = clienti ? nullptr : &conti,
                        .mmcc = a.mmcc,
                        .ssss = a.ssss,
                        .tipo = c.sezione};
        if (Trova_conto(k) > 0) {
            a.clifor = conti.GetTrimString("RAG_SOC");
            for (const char *f : {"DE_AGG1", "DE_AGG2"}) {
                if (!clienti && qstrcmp(f, "DE_AGG2") == 0)
                    continue;
                const QString parte = conti.GetTrimString(f);
                if (!parte.isEmpty())
                    a.clifor += QLatin1Char(' ') + parte;
            }
        }
        // The account numbers make two accounts with the same name distinct in sorting and
        // grouping. They are also all that identifies the cheque's account when the lookup finds
        // nothing.
        a.cliente = a.clifor.trimmed() + QLatin1Char(' ') + Numero_con_zeri(a.mmcc, 4) + QLatin1Char('-') +
                    Numero_con_zeri(a.ssss, 4);
        // Group text exists for types 5 to 7 only; in type 5 a cheque without a due date keeps an
        // empty group.
        if (c.tipo_lista == 5 && a.scadenza.isValid())
            a.gruppo = QString::number(a.scadenza.year()) + QLatin1Char('/') + Numero_con_zeri(a.scadenza.month(), 2) +
                       QLatin1Char(' ') + Nome_mese(a.scadenza.month()).toUpper();
        else if (c.tipo_lista == 6)
            a.gruppo = a.cliente;
        else if (c.tipo_lista == 7)
            a.gruppo = a.incpag;
        r.push_back(std::move(a));
    }
    std::stable_sort(r.begin(), r.end(), [&](const Assegno &x, const Assegno &y) {
        return chiave(x, c.tipo_lista) < chiave(y, c.tipo_lista);
    });
    return r;
}

// Returns the number of cheques written, or -1 when the lock, the registration or a table
// operation fails. A cheque that no longer matches its archive record is not a failure: it is
// described in rifiutati and the loop goes on. scritto, when given, runs parallel to incassi.
int Registra_incassi_assegni(Tabella &t, const std::vector<Incasso_assegno> &incassi, QStringList &rifiutati,
                             std::vector<bool> *scritto, Avanzamento *avanzamento)
{
    rifiutati.clear();
    if (scritto)
        scritto->assign(incassi.size(), false);
    Operazione_lunga op(avanzamento, QStringLiteral(" Incasso Assegni "));
    op.mostra(QStringLiteral(" Verifica LOCK in corso ..."), 0);
    Blocchi_documento blocco;
    // The whole table is locked before any check, so the comparison and the write that follows it
    // happen under the same lock.
    blocco.Tabella_intera(t);
    if (!blocco.Prendi())
        return -1;
    op.mostra(QStringLiteral(" Salvataggio dati in corso ..."), 0);
    Registrazione reg;
    if (!reg.Inizia(QStringLiteral("Incasso assegni"), Sessione_corrente().Area_1))
        return -1;
    int scritti = 0;
    try {
        t.SetOrder(0);
        for (size_t n = 0; n < incassi.size(); ++n) {
            const Incasso_assegno &i = incassi[n];
            const Assegno &a = i.assegno;
            t.Go(a.record);
            t.Refresh();
            // Still the cheque listed, and not collected meanwhile.
            if (t.Eof() || t.IsDeleted() || t.GetTrimString("TIPO") != a.sezione || t.GetInteger("MMCC") != a.mmcc ||
                t.GetInteger("SSSS") != a.ssss || t.GetTrimString("NUMERO") != a.numero ||
                centesimiAssegno(t.GetDouble("IMPORTO")) != centesimiAssegno(a.importo) ||
                t.GetInteger("INCASSATO") == 1) {
                rifiutati << QStringLiteral("Assegno n° ") + a.numero + QStringLiteral(" del ") +
                                 Data_testo(a.scadenza);
                continue;
            }
            // Must precede the replaces, while the record still holds its old values.
            reg.Prima_di_modificare(t);
            t.ReplaceDouble("INCASSATO", 1);
            t.ReplaceDate("DATAINC", i.data);
            t.Commit();
            Rileggi_dopo_commit(t);
            ++scritti;
            if (scritto)
                (*scritto)[n] = true;
        }
    } catch (const TableError &e) {
        reg.Annulla(false);
        Mostra_errore_tabella(e);
        return -1;
    }
    // The writes count only once the registration has ended well; otherwise the flags are cleared,
    // so that no row is later closed as collected.
    if (!reg.Termina()) {
        if (scritto)
            scritto->assign(incassi.size(), false);
        return -1;
    }
    return scritti;
}

// ---------------------------------------------------------------- work tables

namespace {

// Indexed by list type, 0 to 7. Each entry is the index form of the key chiave() builds for that
// type.
const char *const kChiavi_assegni[] = {"DTOS(SCADENZA)+UPPER(CLIENTE)", "UPPER(CLIENTE)+DTOS(SCADENZA)",
                                       "DTOS(DATA)+UPPER(CLIENTE)",     "UPPER(NUMERO)+DTOS(SCADENZA)",
                                       "DTOS(DATAINC)+UPPER(CLIENTE)",  "DTOS(SCADENZA)+UPPER(CLIENTE)",
                                       "UPPER(CLIENTE)+DTOS(SCADENZA)", "INCPAG+DTOS(SCADENZA)+UPPER(CLIENTE)"};

std::filesystem::path indiceAssegni()
{
    return std::filesystem::path(Sessione_corrente().Area_comune_2.toStdString()) / "_ASSXCF.NTX";
}

// The cheque of a work table row.
Assegno assegnoLavoro(Tabella &t, const QString &sezione, bool lista)
{
    Assegno a;
    // A negative PUNTA is raised to 0 before the cast; -1 would otherwise become record
    // 4294967295.
    a.record = uint32_t(std::max(0, t.GetInteger("PUNTA")));
    a.sezione = sezione;
    campiAssegno(t, a);
    a.clifor = t.GetTrimString("CLIFOR");
    // CLIENTE, GRUPPO and INCPAG are added to assxcf alone, so they must not be read from assxinc.
    if (lista) {
        a.cliente = t.GetTrimString("CLIENTE");
        a.gruppo = t.GetTrimString("GRUPPO");
        a.incpag = t.GetTrimString("INCPAG");
    }
    return a;
}

} // namespace

bool Crea_lavoro_assegni(Tabella &assegni, Tabella &assxcf, Tabella &assxinc)
{
    const QString cartella = Sessione_corrente().Area_comune_2;
    Nuova_tabella_lavoro l;
    l.cartella = cartella;
    l.file = QStringLiteral("_ASSXCF.DBF");
    l.nomi = {QStringLiteral("CLIFOR"), QStringLiteral("CLIENTE"), QStringLiteral("GRUPPO"), QStringLiteral("INCPAG")};
    l.tipi = {'C', 'C', 'C', 'C'};
    // CLIENTE holds a 90-character name plus a blank and two four-digit numbers with a dash, 100
    // in all. GRUPPO must be at least as wide as CLIENTE, because type 6 copies one into the
    // other.
    l.larghezze = {90, 105, 110, 2};
    l.decimali = {0, 0, 0, 0};
    Nuova_tabella_lavoro i;
    i.cartella = cartella;
    i.file = QStringLiteral("_ASSXINC.DBF");
    i.nomi = {QStringLiteral("CLIFOR"), QStringLiteral("PUNTADET")};
    i.tipi = {'C', 'N'};
    i.larghezze = {90, 6};
    i.decimali = {0, 0};
    for (Tabella *t : {&assxcf, &assxinc})
        if (t->IsOpen())
            t->Close();
    // The old index goes once the tables are closed, since it describes rows of the table about to
    // be replaced.
    QFile::remove(QString::fromStdString(indiceAssegni().string()));
    return Crea_tabella_lavoro_punta(assegni, assxcf, l) && Crea_tabella_lavoro_punta(assegni, assxinc, i) &&
           Apri_file_tabella(assxcf, true, l.file, QString(), cartella, true) &&
           Apri_file_tabella(assxinc, true, i.file, QString(), cartella, true);
}

void Svuota_lavoro_assegni(Tabella &assxcf, Tabella &assxinc)
{
    if (assxcf.IsOpen()) {
        assxcf.CloseIndexes();
        assxcf.Zap();
    }
    if (assxinc.IsOpen())
        assxinc.Zap();
}

// Returns false when the user abandons or the index fails; rows already written then stay in the
// work tables until the next emptying.
bool Scrivi_lavoro_assegni(Tabella &assegni, const std::vector<Assegno> &lista, int tipo_lista, Tabella &assxcf,
                           Tabella &assxinc, Avanzamento *avanzamento)
{
    Operazione_lunga op(avanzamento, QStringLiteral(" Assegni "));
    op.domanda(QStringLiteral("Si vuole abbandonare ?"));
    op.mostra(QStringLiteral(" Riepilogo dati in corso ..."), 0);
    Svuota_lavoro_assegni(assxcf, assxinc);
    bool da_incassare = false;
    int passo = 0;
    for (const Assegno &a : lista) {
        if (op.abbandonato())
            return false;
        op.progresso(++passo, int(lista.size()));
        // Copia_record reads the source's current record, so the archive must be positioned on the
        // cheque first.
        assegni.Go(a.record);
        assxcf.AppendBlank();
        Copia_record(assxcf, assegni);
        assxcf.ReplaceString("CLIFOR", a.clifor);
        assxcf.ReplaceString("CLIENTE", a.cliente);
        assxcf.ReplaceString("GRUPPO", a.gruppo);
        assxcf.ReplaceString("INCPAG", a.incpag);
        assxcf.ReplaceLong("PUNTA", int(a.record));
        assxcf.Commit();
        da_incassare = da_incassare || !a.incassato;
    }
    try {
        // Built once, after all rows are in. The clamp keeps the lookup inside the eight keys:
        // type 9 would use entry 7, type -1 entry 0.
        assxcf.Index(indiceAssegni(), QString::fromLatin1(kChiavi_assegni[std::clamp(tipo_lista, 0, 7)]));
    } catch (const TableError &) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nERRORE IN REINDEX TABELLA.\n\nFine Lavoro."));
        return false;
    }
    if (!da_incassare)
        return true;
    op.mostra(QStringLiteral(" Fase finale in corso ..."), 0);
    // This walk follows the new index, so the rows of assxinc are appended in list order and that
    // table needs no index of its own.
    for (assxcf.GoTop(); !assxcf.Eof(); assxcf.Skip(1)) {
        if (op.abbandonato())
            return false;
        if (assxcf.GetInteger("INCASSATO") == 1)
            continue;
        const uint32_t riga = assxcf.RecNo();
        assxinc.AppendBlank();
        // PUNTA exists in both tables and is copied along with the other shared fields, so the row
        // still leads to its archive record.
        Copia_record(assxinc, assxcf);
        assxinc.ReplaceLong("PUNTADET", int(riga));
        assxinc.Commit();
    }
    return true;
}

std::vector<Assegno> Leggi_lista_assegni(Tabella &assxcf, const QString &sezione)
{
    std::vector<Assegno> r;
    for (assxcf.GoTop(); !assxcf.Eof(); assxcf.Skip(1))
        r.push_back(assegnoLavoro(assxcf, sezione, true));
    return r;
}

// segnati gets one entry per returned row, at the same position.
std::vector<Incasso_assegno> Leggi_incassi_assegni(Tabella &assxinc, const QString &sezione, std::vector<bool> &segnati)
{
    std::vector<Incasso_assegno> r;
    segnati.clear();
    assxinc.SetOrder(0);
    for (assxinc.GoTop(); !assxinc.Eof(); assxinc.Skip(1)) {
        if (assxinc.IsDeleted())
            continue;
        Incasso_assegno i;
        i.assegno = assegnoLavoro(assxinc, sezione, false);
        // In this table INCASSATO is the mark for collection, reported through segnati, and not
        // the state of the cheque.
        i.assegno.incassato = false;
        i.data = assxinc.GetDate("DATAINC");
        i.riga = assxinc.RecNo();
        i.riga_lista = uint32_t(std::max(0, assxinc.GetInteger("PUNTADET")));
        segnati.push_back(assxinc.GetInteger("INCASSATO") == 1);
        r.push_back(std::move(i));
    }
    return r;
}

void Segna_incasso_assegno(Tabella &assxinc, uint32_t riga, bool segnato, const QDate &data)
{
    if (riga == 0 || riga > assxinc.RecCount())
        return;
    assxinc.Go(riga);
    assxinc.ReplaceLong("INCASSATO", segnato ? 1 : 0);
    assxinc.ReplaceDate("DATAINC", data);
    assxinc.Commit();
}

void Chiudi_incassi_assegni(Tabella &assxcf, Tabella &assxinc, const std::vector<Incasso_assegno> &incassi,
                            const std::vector<bool> &scritti, int tipo_lista)
{
    for (size_t n = 0; n < incassi.size() && n < scritti.size(); ++n) {
        if (!scritti[n])
            continue;
        const Incasso_assegno &i = incassi[n];
        // Rows are reached by record number, so it does not matter that the new INCASSATO, INCPAG
        // and DATAINC values may change a row's place in the index.
        if (i.riga_lista > 0 && i.riga_lista <= assxcf.RecCount()) {
            assxcf.Go(i.riga_lista);
            assxcf.ReplaceLong("INCASSATO", 1);
            assxcf.ReplaceString("INCPAG", QStringLiteral("si"));
            // Type 7 groups by INCPAG, so the group text has to change with it.
            if (tipo_lista == 7)
                assxcf.ReplaceString("GRUPPO", QStringLiteral("si"));
            assxcf.ReplaceDate("DATAINC", i.data);
            assxcf.Commit();
        }
        if (i.riga > 0 && i.riga <= assxinc.RecCount()) {
            assxinc.Go(i.riga);
            // Deleting only marks the row, so the row numbers held in incassi stay valid for the
            // rest of the loop.
            assxinc.Delete();
            assxinc.Commit();
        }
    }
    try {
        // Packing renumbers the remaining rows, so it waits until the loop is over. Row numbers
        // read earlier are stale afterwards, and the table must be read again before marking more
        // rows.
        assxinc.Pack();
    } catch (const TableError &) {
        // A pack that fails leaves the rows marked deleted; they are skipped.
    }
}

} // namespace vorn
