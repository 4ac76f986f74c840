/*
 * Searches articles by SQL, copies each hit with its prices, costs and stock into a work list, and
 * turns the quantities entered there into supplier order lines. Crea_lista_articoli_fornitore
 * makes the list that Cerca_articoli_fornitore fills, Imposta_valore_selezione edits its cells,
 * and Genera_righe_selezione reads the rows with a quantity. PUNTAART, the article's record
 * number, ties a row to ARTICOLI, so the later steps go by it and not by code. Amounts may be held
 * with VAT, and the row's ALIQUOTA then tells the generation what to take off. A search stopped
 * halfway leaves an empty list, while a generation stopped halfway keeps its lines.
 */
#include "lib/ordini/selezione_articoli_fornitore.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/conversioni.h"
#include "lib/controlli/orologio.h"
#include "lib/documenti/base/importi.h"
#include "lib/documenti/giacenze.h"
#include "lib/documenti/ordini_prezzi.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/ricerche_documenti.h"
#include "lib/ordini/ordini_fornitori.h"
#include "platform/sql/sql_connection.h"
#include "platform/table/table_error.h"

#include <QDate>
#include <QDir>
#include <QHash>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <unordered_map>

namespace vorn {

namespace {

// Limit for a description written back to ARTICOLI: the mark and its blank count towards it, so
// marked text is cut to fit.
constexpr int kLunghezzaDescrizione = 90;

// The fields a user may change. Imposta_valore_selezione passes the name straight to
// ReplaceDouble, so this test is also what keeps other fields from being overwritten.
bool campoModificabileSelezione(const QString &campo)
{
    return campo == u"QTAORD" || campo == u"COSTO" || campo == u"COSTO_LOR" || campo == u"SC_1" || campo == u"SC_2" ||
           campo == u"SC_3";
}

// VAT added as the list shows it: two decimals.
double conIvaSelezione(double valore, double aliquota)
{
    return Arrotonda(2, valore + Calcola_percentuale(2, valore, aliquota));
}

// Quantity 1 makes the line amount a net unit price. The price list's own discount goes first,
// then the article's two; ricaricoRigaSelezione passes them in the same order, so a recomputed
// margin agrees with the one the search wrote.
double nettoListinoSelezione(const QString &codice, double prezzo, double sconto, double sconto1, double sconto2)
{
    return Importo_riga({.modo = 1,
                         .articolo = codice,
                         .quantita = 1,
                         .prezzo = prezzo,
                         .sconto1 = sconto,
                         .sconto2 = sconto1,
                         .sconto3 = sconto2});
}

// Nessuno gives 0, which leaves the margin at 0 unless the supplier's own cost replaces it in
// scriviRigaSelezione.
double costoArticoloSelezione(const Tabella &a, Costo_selezione c)
{
    switch (c) {
    case Costo_selezione::Ultimo:
        return a.GetDouble("COSTO_ULT");
    case Costo_selezione::Medio:
        return a.GetDouble("COS_MED_PO");
    case Costo_selezione::Precedente:
        return a.GetDouble("COSTO_OLD");
    case Costo_selezione::Ordinato:
        return a.GetDouble("COSTO_ORD");
    case Costo_selezione::Nessuno:
        break;
    }
    return 0;
}

// Gives the lower-case name followed by the codes, or the codes alone when the supplier is not
// found. Both code fields are compared again after the seek, so a record with another key is not
// taken for a hit.
QString testoFornitoreSelezione(Tabella &fornitor, int mmcc, int ssss)
{
    const QString codici = Numero_con_zeri(mmcc, 4) + QLatin1Char('/') + Numero_con_zeri(ssss, 4);
    fornitor.SetOrder(1);
    if (fornitor.Seek(Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4)) && fornitor.GetInteger("MMCC") == mmcc &&
        fornitor.GetInteger("SSSS") == ssss)
        return fornitor.GetTrimString("RAG_SOC").toLower() + QStringLiteral(" -") + codici;
    return codici;
}

// What one search has read already: the supplier texts by MMCC * 10000 +
// SSSS, the VAT rates by code (the tables as they are when it starts).
struct Letture_selezione
{
    // Supplier 12/34 has key 120034. The key is unique as long as SSSS stays below 10000.
    std::unordered_map<int, QString> fornitori;
    QHash<QString, double> aliquote;
};

// One row of the search into the list; ARTICOLI on the article.
void scriviRigaSelezione(Tabelle_selezione_articoli &t, Tabella &lista, const Richiesta_selezione_articoli &r,
                         bool con_depositi, int linea, const QString &descart, const QString &cod_art_fo,
                         Letture_selezione &letti)
{
    Tabella &a = t.articoli;
    const QString codice = a.GetTrimString("CODICE");
    const QString codice_iva = a.GetTrimString("ALIQUOTA").toUpper();
    double aliquota = 0;
    if (!codice_iva.isEmpty()) {
        auto it = letti.aliquote.find(codice_iva);
        // A negative result of the lookup is stored as 0, so a code without a usable rate is
        // treated as no VAT and is not looked up again for later rows.
        if (it == letti.aliquote.end())
            it = letti.aliquote.insert(codice_iva, std::max(0.0, Aliquota_iva(t.tab_iva, codice_iva)));
        aliquota = it.value();
    }

    double costo = costoArticoloSelezione(a, r.costo);
    Costi_fornitore f;
    // The alternative supplier's cost wins only when it is above 0. Otherwise f is cleared,
    // because f.costo > 0 decides further down whether the gross cost and the three discounts are
    // written.
    if (r.da_fornitore && Trova_fornitore_alternativo(codice, r.mmcc_ordine, r.ssss_ordine, f, &t.fornalt) > 0 &&
        f.costo > 0)
        costo = f.costo;
    else
        f = {};

    double prezzo = 0, sconto = 0;
    // A list number outside the range is brought to its nearest end: 0 reads list 1, 40 reads list
    // 30. Lists 1 to 7 are fields of ARTICOLI, 8 to 30 of LISTINI; an article without a LISTINI
    // record keeps price and discount 0.
    const int n = std::clamp(r.listino, 1, 30);
    if (n <= 7) {
        prezzo = a.GetDouble(("PREZZO_" + std::to_string(n)).c_str());
        sconto = a.GetDouble(("SCONTOL_" + std::to_string(n)).c_str());
    } else {
        t.listini.SetOrder(1);
        if (t.listini.Seek(codice.leftJustified(20, u' ')) &&
            t.listini.GetTrimString("CODICE").toUpper() == codice.toUpper()) {
            prezzo = t.listini.GetDouble(("PREZZO_" + std::to_string(n)).c_str());
            sconto = t.listini.GetDouble(("SCONTOL_" + std::to_string(n)).c_str());
        }
    }
    // Brings price and cost to the same basis before the margin is taken. A price list already in
    // the wanted form is left alone; costs are held without VAT, so they gain it whenever the list
    // shows VAT. At 22 per cent, a price of 122 including VAT becomes 100 in a list without VAT.
    if (aliquota > 0) {
        if (r.listini_ivati && !r.ivati)
            prezzo = Scorporo_iva(4, prezzo, aliquota, 0.000049);
        else if (!r.listini_ivati && r.ivati)
            prezzo = conIvaSelezione(prezzo, aliquota);
        if (r.ivati) {
            costo = conIvaSelezione(costo, aliquota);
            f.costo = conIvaSelezione(f.costo, aliquota);
            f.costo_lordo = conIvaSelezione(f.costo_lordo, aliquota);
        }
    }
    const double sconto1 = a.GetDouble("SCONTO_1"), sconto2 = a.GetDouble("SCONTO_2");
    double ricarico = 0;
    // Without both a price and a cost the margin stays 0, not 100 or -100.
    if (prezzo > 0 && costo > 0)
        ricarico = Margine_selezione(nettoListinoSelezione(codice, prezzo, sconto, sconto1, sconto2), costo);

    const int mmcc = a.GetInteger("MMCC_FORAB"), ssss = a.GetInteger("SSSS_FORAB");
    QString fornitore;
    // Both codes must be above 0; an article without a usual supplier gets an empty text and costs
    // no lookup.
    if (mmcc > 0 && ssss > 0) {
        const int chiave = mmcc * 10000 + ssss;
        auto it = letti.fornitori.find(chiave);
        if (it == letti.fornitori.end())
            it = letti.fornitori.emplace(chiave, testoFornitoreSelezione(t.fornitor, mmcc, ssss)).first;
        fornitore = it->second;
    }

    double qd[7] = {}, totale = 0;
    if (con_depositi) {
        double q[32];
        Quantita_depositi(QStringLiteral("A"), codice, t.depositi, q, false);
        for (int i = 0; i < 32; ++i) {
            // The first six deposits have a column each; numbers 7 to 32 are summed into QD7. The
            // total is rounded to 3 decimals at each step, so binary residue does not build up
            // before it is compared with GIACENZA.
            if (i < 6)
                qd[i] = q[i];
            else
                qd[6] = Arrotonda(3, qd[6] + q[i]);
            totale = Arrotonda(3, totale + q[i]);
        }
    }
    const double giacenza = a.GetDouble("GIACENZA"), ordinato = a.GetDouble("ORDINATO"),
                 impegnato = a.GetDouble("IMPEGNATO"), impe_prod = a.GetDouble("IMPE_PROD");

    lista.AppendBlank();
    lista.ReplaceString("CODICE", codice);
    lista.ReplaceString("DESCART", descart);
    lista.ReplaceString("COD_ART_FO", cod_art_fo);
    lista.ReplaceDouble("PUNTAART", double(a.RecNo()));
    lista.ReplaceDouble("LINEA", linea);
    lista.ReplaceDouble("GIACENZA", giacenza);
    lista.ReplaceDouble("IMPEGNATO", impegnato);
    lista.ReplaceDouble("ORDINATO", ordinato);
    lista.ReplaceDouble("IMPE_PROD", impe_prod);
    // Availability here also takes off IMPE_PROD: stock 10, ordered 5, committed 4 and IMPE_PROD 3
    // give 8.
    lista.ReplaceDouble("QTADIS", Arrotonda(3, giacenza + ordinato - impegnato - impe_prod));
    for (const char *campo : {"PRO_CAR_QU", "PRO_SCA_QU", "LOTTO_ECON", "SCA_ULT_PE", "MEDIASETT"})
        lista.ReplaceDouble(campo, a.GetDouble(campo));
    for (int i = 0; i < 7; ++i)
        lista.ReplaceDouble(("QD" + std::to_string(i + 1)).c_str(), qd[i]);
    // Marks a row whose deposits do not add up to the article's stock. Without deposits the total
    // is 0 and means nothing, so the mark stays off.
    lista.ReplaceDouble("ERRGIA", con_depositi && giacenza != totale ? 1 : 0);
    lista.ReplaceDouble("ATTIVO", a.GetInteger("ATTIVO"));
    lista.ReplaceString("FORNITORE", fornitore);
    lista.ReplaceDouble("SCONTO1", sconto1);
    lista.ReplaceDouble("SCONTO2", sconto2);
    lista.ReplaceDouble("PREZZO", prezzo);
    lista.ReplaceDouble("SCONTO", sconto);
    if (f.costo > 0) {
        lista.ReplaceDouble("COSTO", f.costo);
        lista.ReplaceDouble("COSTO_LOR", f.costo_lordo);
        lista.ReplaceDouble("SC_1", f.sconto1);
        lista.ReplaceDouble("SC_2", f.sconto2);
        lista.ReplaceDouble("SC_3", f.sconto3);
    } else {
        // COSTO_LOR and the discounts stay unset here. Genera_righe_selezione reads a COSTO_LOR of
        // 0 as a net cost: it takes COSTO as the price and gives the line no discounts.
        lista.ReplaceDouble("COSTO", costo);
    }
    lista.ReplaceDouble("RICARICO", ricarico);
    // Set only when the amounts carry VAT. Genera_righe_selezione takes VAT off whenever this is
    // above 0, so a rate stored for a list without VAT would lower its costs by mistake.
    lista.ReplaceDouble("ALIQUOTA", r.ivati ? aliquota : 0);
    lista.ReplaceDouble("QTAORD", 0);
    lista.Commit();
}

// The row's margin again from its list price and the net cost given.
void ricaricoRigaSelezione(Tabella &lista, double costo)
{
    const double prezzo = lista.GetDouble("PREZZO");
    double ricarico = 0;
    if (prezzo > 0 && costo > 0)
        ricarico = Margine_selezione(nettoListinoSelezione(QStringLiteral("A"), prezzo, lista.GetDouble("SCONTO"),
                                                           lista.GetDouble("SCONTO1"), lista.GetDouble("SCONTO2")),
                                     costo);
    lista.ReplaceDouble("RICARICO", ricarico);
}

QString unitaSelezione(const QString &unita)
{
    const QString u = unita.trimmed().toUpper();
    return u == u"IM" ? QString() : u;
}

} // namespace

// A mode other than 2 or 3 falls back to the code, the same default the SQL statement and the
// range limits use.
QString Campo_modo_selezione(int modo)
{
    return modo == 2 ? QStringLiteral("DESC") : modo == 3 ? QStringLiteral("COD_ART_FO") : QStringLiteral("CODICE");
}

// Proposes the first and last value of the chosen field as range limits, in upper case. It moves
// the table and leaves it in the order of the mode; with no records both texts come back empty.
void Estremi_selezione_articoli(Tabella &articoli, int modo, QString &inizio, QString &fine)
{
    inizio.clear();
    fine.clear();
    const int m = modo == 2 || modo == 3 ? modo : 1;
    const std::string campo = Campo_modo_selezione(m).toStdString();
    articoli.Refresh();
    // The mode number doubles as the index order, so orders 1, 2 and 3 must stay on code,
    // description and supplier's article code.
    articoli.SetOrder(m);
    articoli.GoTop();
    if (articoli.Eof())
        return;
    inizio = articoli.GetTrimString(campo).toUpper();
    articoli.GoBottom();
    fine = articoli.GetTrimString(campo).toUpper();
}

// Returns the statement in pieces and fills parametri alongside. Each question mark is pushed
// together with its value, so a new condition must add both at the same place. The table name goes
// into the text, while the search values are bound.
std::vector<QString> Istruzione_selezione_articoli(const Criteri_selezione_articoli &c, const QString &tabella,
                                                   std::vector<SqlValue> &parametri)
{
    parametri.clear();
    // The column positions matter: the ORDER BY at the end sorts by 2, 3 or 4. ROWID must stay in
    // the list because the search finds the ARTICOLI record through it. DESC is bracketed as it is
    // an SQL keyword.
    std::vector<QString> s{QStringLiteral("SELECT DISTINCT ROWID,CODICE,LOWER([DESC]) AS DESCART,COD_ART_FO "),
                           QStringLiteral("FROM ") + tabella + QLatin1Char(' ')};
    // The description range compares as the description index orders.
    switch (c.modo) {
    case 2:
        s.push_back(QStringLiteral("WHERE UPPER([DESC]) COLLATE XB>=? AND UPPER([DESC]) COLLATE XB<=? "));
        break;
    case 3:
        s.push_back(QStringLiteral("WHERE COD_ART_FO>=? AND COD_ART_FO<=? "));
        break;
    default:
        s.push_back(QStringLiteral("WHERE CODICE>=? AND CODICE<=? "));
        break;
    }
    parametri.push_back(SqlValue::text(c.inizio));
    parametri.push_back(SqlValue::text(c.fine));
    const std::pair<const char *, const QString *> filtri[] = {
        {"CATEGORIA", &c.categoria}, {"TIPO_PROD", &c.tipo_prod}, {"STATUS", &c.status},   {"STATUSA", &c.statusa},
        {"STATUSB", &c.statusb},     {"STATUSC", &c.statusc},     {"STATUSD", &c.statusd}, {"GRUPPO", &c.gruppo}};
    // An empty criterion adds no condition, so it does not limit the search to articles whose
    // field is blank.
    for (const auto &[campo, testo] : filtri) {
        const QString v = testo->trimmed();
        if (v.isEmpty())
            continue;
        s.push_back(QStringLiteral(" AND ") + QString::fromLatin1(campo) + QStringLiteral("=? "));
        parametri.push_back(SqlValue::text(v));
    }
    // The supplier filter needs both codes; one alone is ignored.
    if (c.mmcc > 0 && c.ssss > 0) {
        s.push_back(QStringLiteral(" AND MMCC_FORAB=? AND SSSS_FORAB=? "));
        parametri.push_back(SqlValue::integer(c.mmcc));
        parametri.push_back(SqlValue::integer(c.ssss));
    }
    // Leaves out blocked articles and those whose description starts with an asterisk or a hash
    // and a blank, the prefixes Descrizione_con_segno writes.
    if (!c.tutti)
        s.push_back(QStringLiteral(" AND ((ATTIVO<>1) AND (SUBSTRING([DESC],1,2)<>'* ') AND "
                                   "(SUBSTRING([DESC],1,2)<>'# ')) "));
    s.push_back(c.modo == 2   ? QStringLiteral("ORDER BY 3 ")
                : c.modo == 3 ? QStringLiteral("ORDER BY 4 ")
                              : QStringLiteral("ORDER BY 2 "));
    return s;
}

// Creates the work table in the shared work folder and opens it. Returns false when creation or
// opening fails; an opening error is shown here.
bool Crea_lista_articoli_fornitore(Tabella &lista)
{
    QStringList nomi;
    std::vector<char> tipi;
    std::vector<int> larghezze, decimali;
    // Adds to the four parallel vectors in one go, so that name, type, width and decimals of a
    // field keep the same index.
    auto campo = [&](const QString &nome, char tipo, int l, int d) {
        nomi << nome;
        tipi.push_back(tipo);
        larghezze.push_back(l);
        decimali.push_back(d);
    };
    campo(QStringLiteral("CODICE"), 'C', 20, 0);
    campo(QStringLiteral("DESCART"), 'C', 92, 0);
    campo(QStringLiteral("COD_ART_FO"), 'C', 20, 0);
    campo(QStringLiteral("COSTO"), 'N', 15, 4);
    campo(QStringLiteral("PREZZO"), 'N', 15, 4);
    campo(QStringLiteral("SCONTO"), 'N', 5, 2);
    for (const char *n : {"GIACENZA", "IMPEGNATO", "ORDINATO", "IMPE_PROD"})
        campo(QString::fromLatin1(n), 'N', 13, 3);
    campo(QStringLiteral("FORNITORE"), 'C', 41, 0);
    campo(QStringLiteral("SCONTO1"), 'N', 5, 2);
    campo(QStringLiteral("SCONTO2"), 'N', 5, 2);
    campo(QStringLiteral("RICARICO"), 'N', 8, 2);
    for (const char *n : {"LOTTO_ECON", "PRO_CAR_QU", "PRO_SCA_QU", "QTADIS", "QD1", "QD2", "QD3", "QD4", "QD5", "QD6",
                          "QD7", "QTAORD"})
        campo(QString::fromLatin1(n), 'N', 13, 3);
    campo(QStringLiteral("ERRGIA"), 'N', 1, 0);
    campo(QStringLiteral("LINEA"), 'N', 6, 0);
    campo(QStringLiteral("COSTO_LOR"), 'N', 15, 4);
    for (const char *n : {"SC_1", "SC_2", "SC_3"})
        campo(QString::fromLatin1(n), 'N', 5, 2);
    campo(QStringLiteral("ATTIVO"), 'N', 1, 0);
    campo(QStringLiteral("PUNTAART"), 'N', 6, 0);
    campo(QStringLiteral("SCA_ULT_PE"), 'N', 13, 3);
    campo(QStringLiteral("MEDIASETT"), 'N', 13, 3);
    campo(QStringLiteral("ALIQUOTA"), 'N', 5, 2);
    lista.Imposta_nome(QStringLiteral("_ARTXLIS"));
    // The list may still be open from an earlier search on the same file, which is about to be
    // created again.
    if (lista.IsOpen())
        lista.Close();
    const QString cartella = Sessione_corrente().Area_comune_2;
    const QString file = QStringLiteral("_ARTXORF.DBF");
    if (!Crea_tabella_lavoro(lista, {.cartella = cartella,
                                     .file = file,
                                     .nomi = nomi,
                                     .tipi = tipi,
                                     .larghezze = larghezze,
                                     .decimali = decimali}))
        return false;
    try {
        lista.Apri_in(cartella, file, {}, true, false);
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
        return false;
    }
    return true;
}

// Runs the statement, then writes one row per article found. The list is emptied before the query,
// so a failed or empty search does not leave the previous rows in it.
Esito_selezione_articoli Cerca_articoli_fornitore(Tabelle_selezione_articoli &t, Tabella &lista,
                                                  const Richiesta_selezione_articoli &r)
{
    Esito_selezione_articoli e;
    // A destructor does the restoring so that it happens on each of the returns below.
    struct Ripristino
    {
        ~Ripristino() { Ripristina_ambiente_tabelle(); }
    } ripristino;
    const bool veloce = lista.Modo_veloce();
    lista.Imposta_modo_veloce(true);
    lista.Zap();

    // The table named by the folder ARTICOLI was opened from.
    const std::filesystem::path file = t.articoli.FilePath();
    // Gives a bracketed name made of the folder, a slash and the file name without its extension.
    const QString tabella = QLatin1Char('[') + QDir::cleanPath(QString::fromStdString(file.parent_path().string())) +
                            QLatin1Char('/') + QString::fromStdString(file.stem().string()) + QLatin1Char(']');
    std::vector<SqlValue> parametri;
    const std::vector<QString> istruzione = Istruzione_selezione_articoli(r.criteri, tabella, parametri);
    SqlConnection sql;
    sql.setReadOnly(true);
    sql.setConnectPath(Sessione_corrente().Area_comune_2.toStdString());
    SqlRowSet rs;
    if (!sql.connect() || !sql.open(istruzione, rs, parametri)) {
        QString testo;
        for (const QString &riga : istruzione)
            testo += riga + QLatin1Char('\n');
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nErrore di apertura SQL.\nFine Lavoro.\n\n") + testo +
                         QStringLiteral("\n\n") + sql.lastError());
        e.errore = true;
        lista.Imposta_modo_veloce(veloce);
        return e;
    }
    // The connection is closed before the rows are walked: from here on rs has to serve them by
    // itself.
    sql.disconnect();
    if (rs.recordCount() == 0) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Dati inesistenti con le selezioni impostate."));
        lista.Imposta_modo_veloce(veloce);
        return e;
    }

    try {
        // Refreshed once before the walk; the supplier texts and VAT rates kept in letti then hold
        // for the whole search.
        for (Tabella *x : {&t.articoli, &t.listini, &t.depositi, &t.tab_iva, &t.fornitor, &t.fornalt})
            x->Refresh();
        t.listini.SetOrder(1);
        t.depositi.SetOrder(1);
        t.fornitor.SetOrder(1);
        t.tab_mag.Refresh();
        t.tab_mag.GoTop();
        // The deposit setting comes from the first TAB_MAG record; an empty table means no
        // deposits.
        e.depositi = !t.tab_mag.Eof() && t.tab_mag.GetTrimString("DEPOSITI").toUpper() == u"S";
        if (e.depositi) {
            t.tab_dep.Refresh();
            t.tab_dep.GoTop();
            // The six names are fields of one record, the first of TAB_DEP, so the loop changes
            // the field and not the position. They match columns QD1 to QD6; QD7 is a sum and gets
            // no name here.
            for (int i = 0; i < 6 && !t.tab_dep.Eof(); ++i)
                e.nomi_depositi[i] = t.tab_dep.GetTrimString(("DESC" + std::to_string(i + 1)).c_str());
        }
        if (r.avvio)
            r.avvio(rs.recordCount());
        int linea = 0;
        Letture_selezione letti;
        for (bool ok = rs.first(); ok; ok = rs.next()) {
            if (r.esc && r.esc() &&
                Chiedi_conferma(QStringLiteral("Si vuole abbandonare ?"), QStringLiteral(" Selezione Articoli "),
                                292) == Si) {
                e.abbandonato = true;
                break;
            }
            // A row identifier that gives no record number, or one beyond the table's end, is
            // passed over. The line number rises only for rows written, so LINEA has no gaps and
            // its last value is the row count.
            const int record = Record_da_rowid(rs.getString("ROWID"));
            if (record <= 0 || uint32_t(record) > t.articoli.RecCount())
                continue;
            t.articoli.Go(uint32_t(record));
            scriviRigaSelezione(t, lista, r, e.depositi, ++linea, rs.getString("DESCART"), rs.getString("COD_ART_FO"),
                                letti);
        }
        e.righe = linea;
    } catch (const TableError &err) {
        e.errore = true;
        Mostra_errore_tabella(err);
    }
    // A partial list is thrown away, so the user cannot order from a search that did not finish.
    if (e.abbandonato || e.errore) {
        lista.Zap();
        e.righe = 0;
    }
    lista.Imposta_modo_veloce(veloce);
    lista.GoTop();
    return e;
}

// A gain is measured on the price and a loss on the cost, which keeps the result between -100 and
// 100. Net price 100 with cost 75 gives 25; net price 75 with cost 100 gives -25. Equal values, or
// one not above 0, give 0.
double Margine_selezione(double prezzo_netto, double costo)
{
    if (!(prezzo_netto > 0) || !(costo > 0) || prezzo_netto == costo)
        return 0;
    if (prezzo_netto > costo)
        return 100 - costo / prezzo_netto * 100;
    return -(100 - prezzo_netto / costo * 100);
}

// True for an editable field of an article that is not blocked. When field and row number pass,
// the list is left on that row.
bool Cella_modificabile_selezione(Tabella &lista, uint32_t riga, const QString &campo)
{
    if (!campoModificabileSelezione(campo) || riga == 0 || riga > lista.RecCount())
        return false;
    lista.Go(riga);
    return lista.GetInteger("ATTIVO") != 1;
}

// Writes one cell and brings the dependent ones in line. Returns false for a refused value, with a
// message, or for a wrong field or row, without one; the row's values are then unchanged.
bool Imposta_valore_selezione(Tabella &lista, uint32_t riga, const QString &campo, double valore, bool quantita_intere)
{
    if (!campoModificabileSelezione(campo) || riga == 0 || riga > lista.RecCount())
        return false;
    lista.Go(riga);
    if (campo == u"QTAORD") {
        if (valore < 0) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile inserire una Qtà minore di zero"));
            return false;
        }
        // A fractional quantity such as 2.5 is refused here, not rounded up as the reorder
        // proposal does.
        if (quantita_intere && valore != std::floor(valore)) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile inserire una Qtà con decimali"));
            return false;
        }
        lista.ReplaceDouble("QTAORD", valore);
        lista.Commit();
        return true;
    }
    if (valore < 0) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile inserire una valore minore di zero"));
        return false;
    }
    // A net cost entered by hand becomes the gross cost too and clears the discounts. Otherwise
    // COSTO would no longer follow from COSTO_LOR and SC_1 to SC_3, and the generation, which
    // prefers the gross cost, would order at the old price.
    if (campo == u"COSTO") {
        lista.ReplaceDouble("COSTO", valore);
        lista.ReplaceDouble("COSTO_LOR", valore);
        for (const char *c : {"SC_1", "SC_2", "SC_3"})
            lista.ReplaceDouble(c, 0);
        ricaricoRigaSelezione(lista, valore);
        lista.Commit();
        return true;
    }
    // Here the field is the gross cost or one of its discounts. It is written first and the net
    // cost is then computed from the fields read back, so the result rests on the values as
    // stored.
    lista.ReplaceDouble(campo.toLatin1().constData(), valore);
    const double netto = Importo_riga({.modo = 1,
                                       .articolo = QStringLiteral("A"),
                                       .quantita = 1,
                                       .prezzo = lista.GetDouble("COSTO_LOR"),
                                       .sconto1 = lista.GetDouble("SC_1"),
                                       .sconto2 = lista.GetDouble("SC_2"),
                                       .sconto3 = lista.GetDouble("SC_3")});
    lista.ReplaceDouble("COSTO", netto);
    ricaricoRigaSelezione(lista, netto);
    lista.Commit();
    return true;
}

// Adds an order line for each list row with a quantity above 0 and sums what was added. Lines
// added before an Esc or a table error stay in the order and in the totals, so the caller must use
// the result in those cases too.
Esito_generazione_selezione Genera_righe_selezione(Tabella &lista, Ordine_fornitore &ordine, Prezzi_ordine &prezzi,
                                                   Tabella &articoli, const Richiesta_generazione_selezione &r)
{
    Esito_generazione_selezione e;
    if (!lista.IsOpen() || !articoli.IsOpen())
        return e;
    if (Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nImportazione dati in Ordine. Confermi ?"),
                        QStringLiteral(" Import "), 292) != Si)
        return e;
    e.eseguito = true;
    // The lines under the hourglass; the outcome's message after it.
    std::optional<Clessidra> clessidra(std::in_place);
    try {
        articoli.Refresh();
        for (uint32_t riga = 1; riga <= lista.RecCount(); ++riga) {
            if (r.esc && r.esc() &&
                Chiedi_conferma(QStringLiteral("Si vuole abbandonare ?"), QStringLiteral(" Import Articoli "), 292) ==
                    Si) {
                e.abbandonato = true;
                break;
            }
            lista.Go(riga);
            if (lista.IsDeleted())
                continue;
            const double qta = lista.GetDouble("QTAORD");
            if (!(qta > 0))
                continue;
            const double aliquota = lista.GetDouble("ALIQUOTA");
            const double lordo = lista.GetDouble("COSTO_LOR");
            const double netto = lista.GetDouble("COSTO");
            // The gross cost is preferred because its discounts go onto the line separately; the
            // net cost serves when no gross one is stored.
            double prezzo = lordo > 0 ? lordo : netto;
            if (aliquota > 0 && prezzo > 0)
                prezzo = Scorporo_iva(4, prezzo, aliquota, 0.000049);
            const double sc1 = lista.GetDouble("SC_1"), sc2 = lista.GetDouble("SC_2"), sc3 = lista.GetDouble("SC_3");
            // A negative number is raised to 0 before the cast, which would otherwise turn it into
            // a huge record number. Zero and numbers past the table's end are skipped.
            const uint32_t punta = uint32_t(std::max(0, lista.GetInteger("PUNTAART")));
            if (punta == 0 || punta > articoli.RecCount())
                continue;
            // The article's own line first, as typed: the pricing seeks by code.
            articoli.SetOrder(1);
            articoli.Go(punta);
            if (articoli.IsDeleted())
                continue;
            Prezzo_riga p;
            prezzi.Acquisto(
                {.mmcc = r.mmcc, .ssss = r.ssss, .costo_da_fornitore = r.costo_da_fornitore, .fornalt = r.fornalt}, p);
            // Pricing may leave ARTICOLI on another record, so the article is fetched again before
            // its code and description are read.
            articoli.Go(punta);
            Riga_ordine_fornitore l;
            l.tipo = QStringLiteral("A");
            l.articolo = articoli.GetTrimString("CODICE").toUpper();
            l.desc = articoli.GetTrimString("DESC");
            QString traduzione, seconda;
            // The translated description replaces the article's own only when it is found and not
            // blank. Its second text is dropped otherwise, so that no extra line in the other
            // language follows an untranslated one.
            if (!r.lingua.trimmed().isEmpty() &&
                Trova_traduzione(l.articolo, r.lingua, traduzione, seconda, ordine.Tabella_di(QStringLiteral("ARTTRA")),
                                 true) > 0 &&
                !traduzione.trimmed().isEmpty())
                l.desc = traduzione.trimmed();
            else
                seconda.clear();
            l.um = unitaSelezione(articoli.GetString("UNITA_MISU"));
            l.iva = p.iva;
            l.qtaord = qta;
            l.prezzo = p.prezzo;
            l.sconto1 = p.sconto1;
            l.sconto2 = p.sconto2;
            l.scontolist = p.scontolist;
            if (prezzo > 0) {
                // The row's cost is what is paid: its own discounts only
                // (none on a net cost), never the article's on top.
                l.prezzo = prezzo;
                l.sconto1 = lordo > 0 ? sc1 : 0;
                l.sconto2 = lordo > 0 ? sc2 : 0;
                l.scontolist = lordo > 0 ? sc3 : 0;
            }
            // Splits the amount into what the line stores and what counts towards the totals:
            // importo goes on the line, merce and quantita into the result.
            const Parti_riga parti = Parti_importo_riga({.tipo = l.tipo,
                                                         .articolo = l.articolo,
                                                         .um = l.um,
                                                         .recart = punta,
                                                         .qta = l.qtaord,
                                                         .prezzo = l.prezzo,
                                                         .sconto1 = l.sconto1,
                                                         .sconto2 = l.sconto2,
                                                         .scontolist = l.scontolist});
            l.importo = parti.importo;
            // A refused line is skipped before its second description and its totals, so neither
            // refers to a line the order does not hold.
            if (!ordine.Aggiungi_riga(l))
                continue;
            if (!seconda.trimmed().isEmpty())
                ordine.Accoda_descrittiva(seconda.trimmed());
            e.totale_merce = Arrotonda(2, e.totale_merce + parti.merce);
            e.totale_quantita += parti.quantita;
            ++e.righe;
        }
    } catch (const TableError &err) {
        e.errore = true;
        clessidra.reset();
        Mostra_errore_tabella(err);
        return e;
    }
    // The hourglass goes before the closing message, as it does in the error path.
    clessidra.reset();
    if (e.righe > 0)
        Mostra_messaggio(e.abbandonato ? QStringLiteral("ATTENZIONE ! Importazione parzialmente effettuata.")
                                       : QStringLiteral("ATTENZIONE ! Importazione effettuata."));
    else if (!e.abbandonato)
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Dati da importare non selezionati."));
    return e;
}

// Switches a mark on or off. With an asterisk, "* Vite" becomes "Vite" and "Vite" becomes "*
// Vite". Only the first character is tested, so a hash on "* Vite" gives "# * Vite".
QString Descrizione_con_segno(const QString &descrizione, QChar segno)
{
    const QString d = descrizione.trimmed();
    if (d.startsWith(segno))
        return d.mid(1).trimmed();
    return (QString(segno) + QLatin1Char(' ') + d).left(kLunghezzaDescrizione);
}

// Changes the article behind a list row under a record lock, then repeats the change in the row.
// ARTICOLI is written first, so a refused lock or failed write leaves the list as it was.
bool Strumento_articolo_selezione(Tabella &lista, uint32_t riga, Tabella &articoli, Strumento_selezione s)
{
    if (riga == 0 || riga > lista.RecCount())
        return false;
    lista.Go(riga);
    const uint32_t punta = uint32_t(std::max(0, lista.GetInteger("PUNTAART")));
    const QString bloccato =
        QStringLiteral("ATTENZIONE ! Articolo bloccato da altro utente. Impossibile effettuare modifiche.");
    articoli.Refresh();
    // A missing record and a refused lock give the same message. From here on each way out must
    // unlock the record.
    if (punta == 0 || punta > articoli.RecCount() || !articoli.Rlock(punta)) {
        Mostra_messaggio(bloccato);
        return false;
    }
    QString nuova;
    int attivo = 0;
    try {
        articoli.Go(punta);
        if (articoli.IsDeleted()) {
            // Unlocked before the message, so the record is not held while the box waits for an
            // answer.
            articoli.Unlock(punta);
            Mostra_messaggio(bloccato);
            return false;
        }
        // The stored description, not the list's lower-case copy.
        const QString desc = articoli.GetTrimString("DESC");
        attivo = articoli.GetInteger("ATTIVO");
        switch (s) {
        case Strumento_selezione::Attiva_disattiva:
            nuova = Descrizione_con_segno(desc, u'*');
            break;
        case Strumento_selezione::Riordino:
            nuova = Descrizione_con_segno(desc, u'#');
            break;
        case Strumento_selezione::Blocca_sblocca:
            // Blocking needs stock, committed and ordered quantities of 0; unblocking has no such
            // condition.
            if (attivo != 1 && (articoli.GetDouble("GIACENZA") != 0 || articoli.GetDouble("IMPEGNATO") != 0 ||
                                articoli.GetDouble("ORDINATO") != 0)) {
                articoli.Unlock(punta);
                Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nImpossibile Bloccare il codice.\n\nGiacenza, "
                                                "Ordinato o Impegnato diversi da Zero."));
                return false;
            }
            // Still tests the old state, which is switched just below; the two steps cannot change
            // places. Unblocking removes a leading asterisk and blocking adds one unless it is
            // there, so the description and ATTIVO move together.
            if (attivo == 1)
                nuova = desc.startsWith(u'*') ? desc.mid(1).trimmed() : desc;
            else
                nuova = desc.startsWith(u'*') ? desc : Descrizione_con_segno(desc, u'*');
            attivo = attivo == 1 ? 0 : 1;
            break;
        }
        nuova = nuova.left(kLunghezzaDescrizione);
        articoli.ReplaceString("DESC", nuova);
        if (s == Strumento_selezione::Attiva_disattiva) {
            const QDate oggi = Oggi();
            const QDate mod = articoli.GetDate("DATAMOD");
            // The date moves forward only: a stored date later than today is kept, a missing one
            // is filled.
            if (!mod.isValid() || oggi > mod)
                articoli.ReplaceDate("DATAMOD", oggi);
        }
        if (s == Strumento_selezione::Blocca_sblocca)
            articoli.ReplaceDouble("ATTIVO", attivo);
        articoli.Commit();
    } catch (const TableError &) {
        // A failed write: reported as a refused lock, the row untouched.
        articoli.Unlock(punta);
        Mostra_messaggio(bloccato);
        return false;
    }
    articoli.Unlock(punta);
    lista.Go(riga);
    // Lower case, as the search selected it, so the row looks like its neighbours.
    lista.ReplaceString("DESCART", nuova.toLower());
    // The quantity is cleared, so an article just marked or blocked is not imported on the
    // strength of an earlier entry; after unmarking it has to be entered again.
    lista.ReplaceDouble("QTAORD", 0);
    // Cella_modificabile_selezione reads this copy, so the row becomes locked or editable at once
    // without a new search.
    if (s == Strumento_selezione::Blocca_sblocca)
        lista.ReplaceDouble("ATTIVO", attivo);
    lista.Commit();
    return true;
}

} // namespace vorn
