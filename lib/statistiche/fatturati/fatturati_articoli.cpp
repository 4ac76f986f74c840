#include "lib/statistiche/fatturati/fatturati_articoli.h"

#include "lib/archivi/archivi.h"
#include "lib/sql/condizioni_sql.h"
#include "lib/statistiche/piattaforma/anni_precedenti.h"
#include "lib/statistiche/piattaforma/somme_fonti.h"

#include <algorithm>

namespace vorn {

namespace {

// The customer's columns of the merge and of the result.
const QString kColonneClienteArticoli = QStringLiteral(
    "C.RAG_SOC AS C_RAG, C.INDIRIZZO AS C_IND, C.CAP AS C_CAP, C.LOCALITA AS C_LOC, C.PROVINCIA AS C_PRO, "
    "C.TELEFONO AS C_TEL, C.TELUFF AS C_UFF, C.TELEFAX AS C_FAX, C.CELLULARE AS C_CEL ");
constexpr int kCampiClienteArticoli = 11; // MMCC, SSSS and the nine above
// The same in the result, right after the "Cliente" level's GR.
const QString kRisultatoClienteArticoli =
    QStringLiteral("MMCC,SSSS,C_RAG,C_IND,C_CAP,C_LOC,C_PRO,C_TEL,C_UFF,C_FAX,C_CEL");

QString tabellaArticoli(const QString &t)
{
    return t;
}

bool haFamiglia(const std::array<Livello, 4> &livelli, Famiglia_livello f)
{
    for (Livello l : livelli)
        if (Tipo_di(l).famiglia == f)
            return true;
    return false;
}

QString posizioni(int da, int a)
{
    QStringList p;
    for (int i = da; i <= a; ++i)
        p << QString::number(i);
    return p.join(u',');
}

// The selected articles with their group values.
Fase_fatturati faseArticoli(const std::array<Livello, 4> &livelli, const Filtri_articoli_fatturati &f, int fase)
{
    Parametri_sql par;
    Condizioni_sql c(par);
    c.Fissa(QStringLiteral("(A.CODICE IS NOT NULL)"));
    f.Condizioni(c, QStringLiteral("A"), QStringLiteral("CODICE"));
    std::vector<QString> s{QStringLiteral("SELECT DISTINCT A.CODICE AS ARTICOLO,A.TIPO_PROD, "),
                           QStringLiteral("A.STATUS,A.STATUSA,A.STATUSB,A.STATUSC,A.STATUSD, "),
                           QStringLiteral("A.CATEGORIA,A.GRUPPO,A.CLASSE ")};
    for (int i = 0; i < 4; ++i)
        s.push_back(QStringLiteral(",") + Espressione_articolo(livelli[size_t(i)]) +
                    QStringLiteral(" AS GR%1 ").arg(i + 1));
    s.push_back(QStringLiteral("INTO #ARTSEL "));
    s.push_back(QStringLiteral("FROM ARTICOLI A ") +
                Testo_join(Join_livelli(std::vector<Livello>(livelli.begin(), livelli.end())), tabellaArticoli));
    s.push_back(c.Where());
    s.push_back(QStringLiteral("ORDER BY 1 "));
    return {QStringLiteral(" Selezione Articoli in corso ..."), std::move(s), par.Valori(), fase};
}

// The counted lines of the years read (phase 1, #FATXXX: each branch
// summed while read per year, or month for a month level), then the yearly
// amounts and quantities per key and line-side groups (phase 2, #FATDOC,
// each year over its date range); the missing tables' texts in avvisi. The
// first phase's number is fase, the second's the next.
void fasiSomme(Catena_fatturati &out, const std::array<Livello, 4> &livelli, const QString &chiave, int chiavi,
               Opzioni_fatturato o, int fase)
{
    const int anno = o.periodo.Anno_elaborazione();
    Parametri_sql par;
    std::vector<QString> s{QStringLiteral("SELECT ") + chiave + QLatin1Char(' ')};
    QString gruppi = chiave;
    for (int i = 0; i < 4; ++i) {
        const QString gr = Espressione_riga(livelli[size_t(i)]);
        gruppi += gr;
        s.push_back(QStringLiteral(",") + gr + QStringLiteral(" AS GR%1 ").arg(i + 1));
    }
    const QString join =
        Testo_join(Join_livelli_riga(std::vector<Livello>(livelli.begin(), livelli.end())), tabellaArticoli);
    gruppi += join;
    // Each branch summed per year (month for a month level) first: the
    // sums below read only years, months and the branch's other columns.
    // Without a month level every branch at once per year, on the columns
    // the groups read.
    const bool mese = std::find(livelli.begin(), livelli.end(), Livello::Mese) != livelli.end();
    o.raggruppa = mese ? Raggruppa_fonti::Mese : Raggruppa_fonti::Anno;
    o.somme_anni = !mese;
    o.chiavi_anni = 0;
    const std::pair<const char *, int> colonne[] = {
        {"MMCC", Anni_somme_mmcc},         {"SSSS", Anni_somme_ssss},
        {"ARTICOLO", Anni_somme_articolo}, {"TIPO", Anni_somme_tipo},
        {"DESC", Anni_somme_desc},         {"SIGLA", Anni_somme_sigla},
        {"CODAGE", Anni_somme_codage},     {"DESTINATAR", Anni_somme_destinatar}};
    for (const auto &[nome, bit] : colonne)
        if (gruppi.contains(QLatin1String(nome)))
            o.chiavi_anni |= bit;
    const bool anni_letti = Fonti_fatturato::Somme_anni(o);
    // Each bound value is used once: the placeholders are positional.
    auto anno_k = [&par, anno](int k) {
        const int a = anno - (k - 1);
        const QString da = par.Data(QDate(a, 1, 1)), fino = par.Data(QDate(a, 12, 31));
        return QStringLiteral("(F.DATA BETWEEN %1 AND %2)").arg(da, fino);
    };
    for (const char *c : {"IMPFAT", "QTAFAT"})
        for (int k = 1; k <= 6; ++k)
            s.push_back(anni_letti ? QStringLiteral(",SUM(F.%1%2) AS %1%2 ").arg(QLatin1String(c)).arg(k)
                                   : QStringLiteral(",SUM(IIF(%1,F.%2,0)) AS %3%4 ")
                                         .arg(anno_k(k), QLatin1String(c[0] == 'I' ? "TNET" : "QTA"), QLatin1String(c))
                                         .arg(k));
    s.push_back(QStringLiteral("INTO #FATDOC "));
    s.push_back(QStringLiteral("FROM #FATXXX F ") + join);
    s.push_back(QStringLiteral("GROUP BY ") + posizioni(1, chiavi + 4) + QLatin1Char(' '));

    o.into = QStringLiteral("#FATXXX");
    Anni_precedenti anni;
    anni.Carica({.anno = anno, .anni = o.anni, .tabelle = Fonti_fatturato::Tabelle_righe()});
    Fonti_fatturato fonti;
    Parametri_sql par_righe;
    const QStringList unione = fonti.Righe(o, anni, par_righe);
    out.avvisi = fonti.Messaggio();
    // No source left: the statement the engine refuses, as the phase's failure.
    if (unione.isEmpty() || fonti.Rami() == 0) {
        out.fasi.push_back(
            {QStringLiteral(" Selezione Fase 1/4 in corso ..."), {QStringLiteral("ORDER BY 1 ")}, {}, fase});
        return;
    }
    out.fasi.push_back({QStringLiteral(" Selezione Fase 1/4 in corso ..."),
                        std::vector<QString>(unione.begin(), unione.end()), par_righe.Valori(), fase});
    out.fasi.push_back({QStringLiteral(" Selezione Fase 2/4 in corso ..."), std::move(s), par.Valori(), fase + 1});
}

// The reasons that count, from the current area's table; false without
// it: the run stops there, on the engine's refusal.
bool faseCausali(Catena_fatturati &out)
{
    out.fasi.push_back(
        {QStringLiteral(" Selezione Causali in corso ..."),
         {QStringLiteral("SELECT CODICE,TIPO "), QStringLiteral("FROM CAUSAMAG "),
          QStringLiteral("WHERE (CODICE>0) AND ("), QStringLiteral("(FATTURATO1='S') OR (FATTURATO2='S') OR "),
          QStringLiteral("(((TIPO='V') AND (GIACENZA='-')) OR ((TIPO='J') AND (GIACENZA='+'))) "),
          QStringLiteral(") ")},
         {},
         0,
         {},
         QStringLiteral("Causali")});
    return !Cerca_cartella_file(QStringLiteral("CAUSAMAG.DBF")).isEmpty();
}

QString sommeAnni(const QString &alias, bool zero)
{
    QStringList s;
    for (const char *c : {"IMPFAT", "QTAFAT"})
        for (int k = 1; k <= 6; ++k)
            s << (zero ? QStringLiteral("SUM(0)") : QStringLiteral("SUM(%1%2%3)").arg(alias, QLatin1String(c)).arg(k)) +
                     QStringLiteral(" AS %1%2").arg(QLatin1String(c)).arg(k);
    return s.join(u',') + QLatin1Char(' ');
}

QString nonZero()
{
    QStringList s;
    for (const char *c : {"IMPFAT", "QTAFAT"})
        for (int k = 1; k <= 6; ++k)
            s << QStringLiteral("(%1%2<>0)").arg(QLatin1String(c)).arg(k);
    return QStringLiteral("WHERE ") + s.join(QStringLiteral(" OR ")) + QLatin1Char(' ');
}

Opzioni_fatturato opzioniRighe(const Periodo_fatturato &periodo, const QList<int> &anni, Documenti_fatturato documenti,
                               bool escludi_zero, const Filtri_articoli_fatturati &articoli)
{
    Opzioni_fatturato o;
    o.periodo = periodo;
    o.anni = anni;
    o.documenti = documenti;
    o.escludi_zero = escludi_zero;
    o.articolo = articoli.articolo;
    if (articoli.Attributi())
        o.intervallo_di = QStringLiteral("#ARTSEL");
    return o;
}

} // namespace

bool Filtri_articoli_fatturati::Attributi() const
{
    bool s = false;
    for (const QString &x : status)
        s = s || !x.isEmpty();
    return s || !categoria.isEmpty() || !tipo_prod.isEmpty() || !gruppo.isEmpty() || !classe.isEmpty();
}

void Filtri_articoli_fatturati::Condizioni(Condizioni_sql &c, const QString &k, const QString &codice) const
{
    auto u = [&k](const char *campo) { return QStringLiteral("UPPER(%1.%2)").arg(k, QLatin1String(campo)); };
    c.Uguale_testo(QStringLiteral("UPPER(%1.%2)").arg(k, codice), articolo);
    c.Uguale_testo(u("CATEGORIA"), categoria);
    c.Uguale_testo(u("TIPO_PROD"), tipo_prod);
    c.Uguale_testo(u("GRUPPO"), gruppo);
    c.Uguale_testo(u("CLASSE"), classe);
    const char *const campi[] = {"STATUS", "STATUSA", "STATUSB", "STATUSC", "STATUSD"};
    for (size_t i = 0; i < 5; ++i)
        c.Uguale_testo(u(campi[i]), status[i]);
}

void Join_selezioni_fatturati(std::vector<QString> &s, Parametri_sql &par, const Filtri_fatturati_clienti *clienti,
                              const Filtri_articoli_fatturati *articoli)
{
    Condizioni_sql c(par);
    if (clienti) {
        s.push_back(QStringLiteral("LEFT OUTER JOIN #CLISEL C ON (F.MMCC=C.MMCC) AND (F.SSSS=C.SSSS) "));
        clienti->Condizioni(c, QStringLiteral("C"));
    }
    if (articoli) {
        s.push_back(QStringLiteral("LEFT OUTER JOIN #ARTSEL A ON (F.ARTICOLO=A.ARTICOLO) "));
        articoli->Condizioni(c, QStringLiteral("A"), QStringLiteral("ARTICOLO"));
    }
    if (!c.Vuote())
        s.push_back(c.Where() + QLatin1Char(' '));
}

int Livello_articolo(const std::array<Livello, 4> &livelli)
{
    for (size_t i = 0; i < 4; ++i)
        if (livelli[i] == Livello::Articolo_codice || livelli[i] == Livello::Articolo_descrizione)
            return int(i) + 1;
    return 0;
}

// The work tables (#ARTSEL, #FATXXX, #FATDOC, #FATSEL) are tables of the
// run's connection, not DBF files in the common area: two of these forms
// on one workstation never rewrite each other's, and the clearing drops
// them with the connection.
Catena_fatturati Catena_fatturati_articoli(const Richiesta_fatturati_articoli &r)
{
    Catena_fatturati out;
    const bool selezione = haFamiglia(r.livelli, Famiglia_livello::Articolo) || r.articoli.Attivi() || r.tutti;

    if (selezione)
        out.fasi.push_back(faseArticoli(r.livelli, r.articoli, 0));

    if (!faseCausali(out))
        return out;

    // Zero lines count only for their quantity, so only with an article level.
    const bool escludi_zero = r.escludi_qta_zero || Livello_articolo(r.livelli) == 0;
    fasiSomme(out, r.livelli, QStringLiteral("F.ARTICOLO"), 1,
              opzioniRighe(r.periodo, r.anni, r.documenti, escludi_zero, r.articoli), 1);

    // The merge with the selected articles: an article kind takes the
    // article's value when the line's article is selected.
    {
        Parametri_sql par;
        QStringList gr;
        for (int i = 0; i < 4; ++i)
            gr << (selezione ? Fusione_livello(r.livelli[size_t(i)], i + 1, QStringLiteral("F"), QStringLiteral("A"))
                             : QStringLiteral("F.GR%1 AS GR%1").arg(i + 1));
        std::vector<QString> s{QStringLiteral("SELECT ") + gr.join(u',') + QStringLiteral(", ") +
                               sommeAnni(QStringLiteral("F."), false)};
        s.push_back(QStringLiteral("INTO #FATSEL "));
        s.push_back(QStringLiteral("FROM #FATDOC F "));
        if (selezione) {
            s.push_back(QStringLiteral("LEFT OUTER JOIN #ARTSEL A ON (F.ARTICOLO=A.ARTICOLO) "));
            Condizioni_sql c(par);
            r.articoli.Condizioni(c, QStringLiteral("A"), QStringLiteral("ARTICOLO"));
            if (!c.Vuote())
                s.push_back(c.Where());
        }
        s.push_back(QStringLiteral("GROUP BY 1,2,3,4 "));
        if (r.tutti) {
            s.push_back(QStringLiteral("UNION ALL "));
            s.push_back(QStringLiteral("SELECT A.GR1,A.GR2,A.GR3,A.GR4, ") + sommeAnni({}, true));
            s.push_back(QStringLiteral("FROM #ARTSEL A "));
            s.push_back(QStringLiteral("GROUP BY 1,2,3,4 "));
        }
        s.push_back(QStringLiteral("ORDER BY 1,2,3,4 "));
        out.fasi.push_back({QStringLiteral(" Selezione Fase 3/4 in corso ..."), std::move(s), par.Valori(), 3});
    }

    // The result.
    {
        std::vector<QString> s{QStringLiteral("SELECT GR1,GR2,GR3,GR4, ") + sommeAnni({}, false),
                               QStringLiteral("FROM #FATSEL ")};
        if (!r.tutti)
            s.push_back(nonZero());
        s.push_back(QStringLiteral("GROUP BY 1,2,3,4 "));
        s.push_back(QStringLiteral("ORDER BY 1,2,3,4 "));
        out.fasi.push_back({QStringLiteral(" Selezione Fase 4/4 in corso ..."), std::move(s), {}, 4});
    }
    return out;
}

QString Ordine_fatturati_clienti_articoli(const std::array<Livello, 4> &livelli, Ordine_ultimo_livello ordine)
{
    // Positions of the text columns: GR1 .. GR4, the customer's after the
    // GR of the "Cliente" level.
    QStringList colonne;
    int pos = 0, ultimo = 0;
    const int numero = Numero_livelli(livelli);
    for (int i = 0; i < 4; ++i) {
        if (i == numero - 1)
            ultimo = int(colonne.size());
        colonne << QString::number(++pos);
        if (livelli[size_t(i)] == Livello::Cliente)
            for (int k = 0; k < kCampiClienteArticoli; ++k)
                colonne << QString::number(++pos);
    }
    static const char *const chiavi[] = {"", "IMPFAT1 DESC", "IMPFAT1 ASC", "QTAFAT1 DESC", "QTAFAT1 ASC"};
    const QString k = QString::fromLatin1(chiavi[int(ordine)]);
    if (!k.isEmpty())
        colonne.insert(ultimo, k);
    return QStringLiteral("ORDER BY ") + colonne.join(u',') + QLatin1Char(' ');
}

// The work tables of the run (#CLISEL, #ARTSEL, #FATXXX, #FATDOC, #FATSEL)
// are tables of the run's connection, not DBF files in the common area: two
// of these forms open on one workstation never rewrite each other's, and
// they go with the connection at the clearing, so there is nothing older
// to delete first.
Catena_fatturati Catena_fatturati_clienti_articoli(const Richiesta_fatturati_clienti_articoli &r)
{
    Catena_fatturati out;
    const bool sel_clienti = haFamiglia(r.livelli, Famiglia_livello::Cliente) || r.clienti.Attivi();
    const bool sel_articoli = haFamiglia(r.livelli, Famiglia_livello::Articolo) || r.articoli.Attivi();
    const bool un_cliente = r.mmcc > 0 && r.ssss > 0;
    bool testata = r.clienti.agente > 0;
    for (Livello l : r.livelli)
        testata =
            testata || l == Livello::Sigla_documento || l == Livello::Agente_documento || l == Livello::Destinatario;

    if (sel_clienti)
        out.fasi.push_back(Fase_clienti_selezionati(r.livelli, un_cliente ? r.mmcc : 0, un_cliente ? r.ssss : 0,
                                                    r.clienti, QStringLiteral("#CLISEL"), 1));
    if (sel_articoli)
        out.fasi.push_back(faseArticoli(r.livelli, r.articoli, 2));
    if (!faseCausali(out))
        return out;

    const bool escludi_zero = r.escludi_qta_zero || Livello_articolo(r.livelli) == 0;
    Opzioni_fatturato o = opzioniRighe(r.periodo, r.anni, r.documenti, escludi_zero, r.articoli);
    o.campi_documento = testata;
    o.agente = r.clienti.agente;
    if (un_cliente) {
        o.mmcc = r.mmcc;
        o.ssss = r.ssss;
    }
    fasiSomme(out, r.livelli, QStringLiteral("F.MMCC,F.SSSS,F.ARTICOLO"), 3, o, 3);

    // The merge with the selected customers and articles.
    {
        Parametri_sql par;
        QString t = QStringLiteral("SELECT F.MMCC AS MMCC,F.SSSS AS SSSS ");
        if (sel_clienti)
            t += QStringLiteral(", ") + kColonneClienteArticoli;
        std::vector<QString> s{t, QStringLiteral(",") + Fusione_livelli(r.livelli, sel_clienti, sel_articoli) +
                                      QStringLiteral(", ") + sommeAnni(QStringLiteral("F."), false)};
        s.push_back(QStringLiteral("INTO #FATSEL "));
        s.push_back(QStringLiteral("FROM #FATDOC F "));
        Join_selezioni_fatturati(s, par, sel_clienti ? &r.clienti : nullptr, sel_articoli ? &r.articoli : nullptr);
        const int testi = 2 + (sel_clienti ? kCampiClienteArticoli - 2 : 0) + 4;
        s.push_back(QStringLiteral("GROUP BY ") + posizioni(1, testi) + QLatin1Char(' '));
        s.push_back(QStringLiteral("ORDER BY ") + posizioni(1, testi) + QLatin1Char(' '));
        out.fasi.push_back({QStringLiteral(" Selezione Fase 3/4 in corso ..."), std::move(s), par.Valori(), 5});
    }

    // The result: the customer's columns right after the "Cliente" level.
    {
        QString t = QStringLiteral("SELECT ");
        bool cliente = false;
        for (int i = 0; i < 4; ++i) {
            const bool c = r.livelli[size_t(i)] == Livello::Cliente;
            cliente = cliente || c;
            t += QStringLiteral("GR%1, ").arg(i + 1) +
                 (c ? kRisultatoClienteArticoli + QStringLiteral(", ") : QString());
        }
        std::vector<QString> s{t + sommeAnni({}, false), QStringLiteral("FROM #FATSEL "), nonZero()};
        s.push_back(QStringLiteral("GROUP BY ") + posizioni(1, 4 + (cliente ? kCampiClienteArticoli : 0)) +
                    QLatin1Char(' '));
        s.push_back(Ordine_fatturati_clienti_articoli(r.livelli, r.ordine));
        out.fasi.push_back({QStringLiteral(" Selezione Fase 4/4 in corso ..."), std::move(s), {}, 6});
    }
    return out;
}

} // namespace vorn
