#include "lib/statistiche/fatturati/fatturato_prodotto.h"

#include "lib/sql/condizioni_sql.h"
#include "lib/statistiche/piattaforma/anni_precedenti.h"
#include "lib/statistiche/piattaforma/percentuali.h"
#include "lib/statistiche/piattaforma/somme_fonti.h"

#include <QRegularExpression>

namespace vorn {

namespace {

const QString kQuindiciProdotto = QStringLiteral("1,2,3,4,5,6,7,8,9,10,11,12,13,14,15 ");

bool famigliaProdotto(const std::array<Livello, 4> &l, Famiglia_livello f)
{
    for (Livello x : l)
        if (Tipo_di(x).famiglia == f)
            return true;
    return false;
}

bool haLivelloProdotto(const std::array<Livello, 4> &l, std::initializer_list<Livello> tipi)
{
    for (Livello x : l)
        for (Livello t : tipi)
            if (x == t)
                return true;
    return false;
}

QString nomeTabellaProdotto(const QString &t)
{
    return t;
}

// The selected articles with their cost and the article-side group values.
Fase_fatturati faseArticoliProdotto(const Richiesta_fatturato_prodotto &r)
{
    Parametri_sql par;
    Condizioni_sql c(par);
    c.Fissa(QStringLiteral("(A.CODICE IS NOT NULL)"));
    r.articoli.Condizioni(c, QStringLiteral("A"), QStringLiteral("CODICE"));
    std::vector<QString> s{QStringLiteral("SELECT DISTINCT A.CODICE AS ARTICOLO,A.TIPO_PROD, "),
                           QStringLiteral("A.STATUS,A.STATUSA,A.STATUSB,A.STATUSC,A.STATUSD, "),
                           QStringLiteral("A.CATEGORIA,A.GRUPPO,A.CLASSE ")};
    const std::vector<QString> costo = Costo_articolo_sql(r.costo, r.prezzi_ivati, r.altro);
    if (!costo.empty()) {
        s.push_back(QStringLiteral(","));
        s.insert(s.end(), costo.begin(), costo.end());
    }
    for (int i = 0; i < 4; ++i)
        s.push_back(QStringLiteral(",") + Espressione_articolo(r.livelli[size_t(i)]) +
                    QStringLiteral(" AS GR%1 ").arg(i + 1));
    s.push_back(QStringLiteral("INTO #ARTSEL "));
    s.push_back(QStringLiteral("FROM ARTICOLI A "));
    if (!costo.empty())
        for (const QString &j : Join_costo_articolo_sql(r.prezzi_ivati))
            s.push_back(j);
    s.push_back(
        Testo_join(Join_livelli(std::vector<Livello>(r.livelli.begin(), r.livelli.end())), nomeTabellaProdotto));
    s.push_back(c.Where() + QLatin1Char(' '));
    s.push_back(QStringLiteral("ORDER BY 1 "));
    return {QStringLiteral(" Selezione Articoli in corso ..."), std::move(s), par.Valori(), 2};
}

// The group columns of the summary F: a selected customer's or article's
// value when the row's key found it, else the summary's.
QStringList fusioneProdotto(const std::array<Livello, 4> &livelli)
{
    QStringList gr;
    for (int i = 0; i < 4; ++i) {
        switch (Tipo_di(livelli[size_t(i)]).famiglia) {
        case Famiglia_livello::Cliente:
            gr << QStringLiteral("(IIF((F.MMCC=C.MMCC) AND (F.SSSS=C.SSSS),C.GR%1,F.GR%1)) COLLATE XB AS GR%1")
                      .arg(i + 1);
            break;
        case Famiglia_livello::Articolo:
            gr << QStringLiteral("(IIF(F.ARTICOLO=A.ARTICOLO,A.GR%1,F.GR%1)) COLLATE XB AS GR%1").arg(i + 1);
            break;
        default:
            gr << QStringLiteral("(F.GR%1) COLLATE XB AS GR%1").arg(i + 1);
        }
    }
    return gr;
}

// The level columns of the last two statements: a "Cliente dati completi"
// level followed by the customer's columns.
// letti: read back from a work table, the group values sorted as written.
QString livelliProdotto(const std::array<Livello, 4> &l, bool completi, bool letti)
{
    static const char *const dettaglio[] = {"MMCC",  "SSSS",  "C_RAG", "C_IND", "C_CAP", "C_LOC",
                                            "C_PRO", "C_TEL", "C_UFF", "C_FAX", "C_CEL"};
    QString t;
    for (int i = 0; i < 4; ++i) {
        t += (letti ? QStringLiteral("(GR%1) COLLATE XB AS GR%1,") : QStringLiteral("GR%1,")).arg(i + 1);
        if (completi && l[size_t(i)] == Livello::Cliente_dati_completi)
            for (const char *d : dettaglio)
                t += QLatin1String(d) + QLatin1Char(',');
    }
    return t + QLatin1Char(' ');
}

} // namespace

Catena_liste_clienti Catena_fatturato_prodotto(const Richiesta_fatturato_prodotto &r)
{
    Catena_liste_clienti out;
    const int anno = r.fine.year(), precedente = anno - 1;
    const bool costo = r.costo != Scelta_costo::Nessuno;
    const bool sel_clienti = famigliaProdotto(r.livelli, Famiglia_livello::Cliente) || r.clienti.Attivi();
    const bool sel_articoli = famigliaProdotto(r.livelli, Famiglia_livello::Articolo) || r.articoli.Attivi() || costo;
    const bool completi = sel_clienti && haLivelloProdotto(r.livelli, {Livello::Cliente_dati_completi});
    out.dati_completi = completi;
    const bool un_cliente = r.mmcc > 0 && r.ssss > 0;
    // The moved article's lines by their code as stored.
    const QString movimentato = r.articolo_movimentato.trimmed();
    const std::vector<Livello> livelli(r.livelli.begin(), r.livelli.end());

    if (sel_clienti) {
        Richiesta_liste_clienti c;
        c.livelli = r.livelli;
        c.mmcc = un_cliente ? r.mmcc : 0;
        c.ssss = un_cliente ? r.ssss : 0;
        c.filtri = r.clienti;
        out.fasi.push_back(Fase_clienti_liste(c));
    }
    if (sel_articoli)
        out.fasi.push_back(faseArticoliProdotto(r));

    // The counted lines of both years, each over both windows: summed while
    // read per customer, article and the line columns the levels read (with
    // the lines counted and the latest line's key), or, with an article
    // filter, the lines themselves.
    Opzioni_fatturato o;
    o.periodo = {.inizio = r.inizio, .fine = r.fine, .stesso_periodo = r.stesso_periodo};
    o.anni = {anno, precedente};
    o.documenti = r.documenti;
    o.somme_in_lettura = r.somme_in_lettura;
    o.avviso_ricevute_vendite = true;
    if (un_cliente) {
        o.mmcc = r.mmcc;
        o.ssss = r.ssss;
    }
    o.agente = r.clienti.agente;
    // Lines of amount 0 count only for their quantity: only with an article level.
    o.escludi_zero = r.escludi_qta_zero || Livello_articolo(r.livelli) == 0;
    o.campi_documento = haLivelloProdotto(r.livelli, {Livello::Sigla_documento, Livello::Agente_documento});
    o.articolo = r.articoli.articolo;
    if (sel_articoli && r.articoli.Attributi())
        o.intervallo_di = QStringLiteral("#ARTSEL");
    o.causale_fatturato = true;
    o.prezzo_ultimo = true;
    QString letti = Testo_join(Join_livelli_riga(livelli), nomeTabellaProdotto);
    for (Livello l : r.livelli)
        letti += Espressione_riga(l);
    o.raggruppa = Raggruppa_fonti::Anno;
    o.somme_anni = true;
    o.chiavi_anni = Anni_somme_mmcc | Anni_somme_ssss | Anni_somme_articolo;
    const std::pair<const char *, int> colonne[] = {{"TIPO", Anni_somme_tipo},
                                                    {"DESC", Anni_somme_desc},
                                                    {"SIGLA", Anni_somme_sigla},
                                                    {"CODAGE", Anni_somme_codage},
                                                    {"DESTINATAR", Anni_somme_destinatar}};
    for (const auto &[nome, bit] : colonne)
        if (QRegularExpression(QStringLiteral("\\bF\\.\\[?%1\\b").arg(QLatin1String(nome))).match(letti).hasMatch())
            o.chiavi_anni |= bit;
    const bool somme =
        Fonti_fatturato::Somme_anni(o) && !QRegularExpression(QStringLiteral("\\bF\\.DATA\\b")).match(letti).hasMatch();
    if (!somme) {
        o.raggruppa = Raggruppa_fonti::No;
        o.somme_anni = false;
    }
    Anni_precedenti anni;
    anni.Carica({.anno = anno, .anni = {anno, precedente}, .tabelle = Fonti_fatturato::Tabelle_righe()});

    // Phase 1, #FATXXX: the lines (or their sums); with a moved article
    // then the customers who bought it.
    {
        Parametri_sql p1;
        o.into = QStringLiteral("#FATXXX");
        Fonti_fatturato fonti;
        QStringList l = fonti.Righe(o, anni, p1);
        out.avvisi = fonti.Messaggio();
        // No source left: the statement the engine refuses, as this phase's failure.
        l << QStringLiteral("ORDER BY 1 ");
        std::vector<SqlColumnHint> tipi = Fonti_fatturato::Tipi_righe();
        tipi.push_back({"PREULT", 'C', 43, 0});
        if (somme)
            tipi.push_back({"DATAULT", 'D', 8, 0});
        out.fasi.push_back({QStringLiteral(" Selezione Fase 1/4 in corso ..."),
                            std::vector<QString>(l.begin(), l.end()), p1.Valori(), 3, std::move(tipi)});
    }
    if (!movimentato.isEmpty()) {
        Parametri_sql p2;
        const QString mov = p2.Testo(movimentato);
        out.fasi.push_back(
            {QStringLiteral(" Selezione Fase 2/4 in corso ..."),
             {QStringLiteral("SELECT MMCC,SSSS, "), QStringLiteral("SUM(IIF(ARTICOLO=%1,1,0)) AS CONTAOK ").arg(mov),
              QStringLiteral("INTO #CLIMOV "), QStringLiteral("FROM #FATXXX "), QStringLiteral("GROUP BY 1,2 ")},
             p2.Valori(),
             4});
    }
    // Phase 2, #FATDOC: per customer, article and the line side's group
    // values, the yearly sums; the cost from the selected article.
    Parametri_sql par;
    auto anno_di = [&par](int y) {
        const QString da = par.Data(QDate(y, 1, 1)), a = par.Data(QDate(y, 12, 31));
        return QStringLiteral("(F.DATA BETWEEN %1 AND %2)").arg(da, a);
    };
    // Each bound value is used once: the placeholders are positional.
    auto somma = [&](const char *colonna, const char *riga, int k, const QString &condizione, const QString &x) {
        const QString v =
            somme ? QStringLiteral("F.%1%2").arg(QLatin1String(colonna)).arg(k)
                  : QStringLiteral("IIF(%1,%2,0)").arg(anno_di(k == 1 ? anno : precedente), QLatin1String(riga));
        const QString valore = x.isEmpty() ? v : QStringLiteral("%1*%2").arg(x, v);
        return condizione.isEmpty() ? QStringLiteral("SUM(%1)").arg(valore)
                                    : QStringLiteral("SUM(IIF(%1,%2,0))").arg(condizione, valore);
    };
    // The sums by name, written once in the summary.
    std::vector<std::pair<QString, QString>> sommati;
    for (int k = 1; k <= 2; ++k)
        sommati.emplace_back(QStringLiteral("IMPFAT%1").arg(k), somma("IMPFAT", "F.TNET", k, {}, {}));
    for (int k = 1; k <= 2; ++k)
        sommati.emplace_back(QStringLiteral("QTAFAT%1").arg(k), somma("QTAFAT", "F.QTA", k, {}, {}));
    if (!costo) {
        for (const char *c : {"COSFAT", "SENCOS", "FATXCOS"})
            for (int k = 1; k <= 2; ++k)
                sommati.emplace_back(QStringLiteral("%1%2").arg(QLatin1String(c)).arg(k), QStringLiteral("SUM(0)"));
    } else {
        // The join key tells a selected article: a cost of 0 is a cost. A
        // row without its article has a NULL cost, so that no IS NULL on the
        // key is needed. Summed while read, the cost is a column of the rows.
        const QString c = somme ? QStringLiteral("F.COSTO") : QStringLiteral("A.COSTO");
        for (int k = 1; k <= 2; ++k)
            sommati.emplace_back(QStringLiteral("COSFAT%1").arg(k),
                                 somma("QTAFAT", "F.QTA", k, QStringLiteral("(%1>0)").arg(c), c));
        for (int k = 1; k <= 2; ++k)
            sommati.emplace_back(QStringLiteral("SENCOS%1").arg(k),
                                 somma("NRIGHE", "1", k, QStringLiteral("(%1=0)").arg(c), {}));
        for (int k = 1; k <= 2; ++k)
            sommati.emplace_back(QStringLiteral("FATXCOS%1").arg(k),
                                 somma("IMPFAT", "F.TNET", k, QStringLiteral("(%1>0)").arg(c), {}));
    }
    // Summed while read, a row's DATAULT is its PREULT's date: the grouping
    // carries the key alone.
    sommati.emplace_back(QStringLiteral("DATAULT"),
                         somme ? QStringLiteral("SUBSTR(MAX(F.PREULT),1,10)") : QStringLiteral("MAX(F.DATA)"));
    sommati.emplace_back(QStringLiteral("PREULT"), QStringLiteral("MAX(F.PREULT)"));
    // The later statements read the sums by their names.
    auto v = [](const char *nome) { return QString::fromLatin1(nome); };
    {
        QStringList gr;
        for (int i = 0; i < 4; ++i)
            gr << QStringLiteral("(") + Espressione_riga(r.livelli[size_t(i)]) +
                      QStringLiteral(") COLLATE XB AS GR%1").arg(i + 1);
        QStringList x;
        for (const auto &[n, e] : sommati)
            x << e + QStringLiteral(" AS ") + n;
        std::vector<QString> s;
        if (somme) {
            // Summed while read, the group values and the summed columns
            // come from a select of the joined rows kept apart (OFFSET: not
            // merged into the grouping), so that the grouping sorts those
            // alone.
            s.push_back(QStringLiteral("SELECT MMCC,SSSS,ARTICOLO,GR1,GR2,GR3,GR4,") + x.join(u',') + QLatin1Char(' '));
            s.push_back(QStringLiteral("INTO #FATDOC "));
            s.push_back(QStringLiteral("FROM (SELECT F.MMCC,F.SSSS,F.ARTICOLO,") + gr.join(u',') +
                        QStringLiteral(",F.IMPFAT1,F.IMPFAT2,F.QTAFAT1,F.QTAFAT2,F.NRIGHE1,F.NRIGHE2,F.PREULT") +
                        (costo ? QStringLiteral(",A.COSTO AS COSTO ") : QStringLiteral(" ")));
        } else {
            s.push_back(QStringLiteral("SELECT F.MMCC,F.SSSS,F.ARTICOLO,") + gr.join(u',') + QLatin1Char(' '));
            s.push_back(QLatin1Char(',') + x.join(u',') + QLatin1Char(' '));
            s.push_back(QStringLiteral("INTO #FATDOC "));
        }
        s.push_back(QStringLiteral("FROM #FATXXX F "));
        if (costo)
            s.push_back(QStringLiteral("LEFT OUTER JOIN #ARTSEL A ON (F.ARTICOLO=A.ARTICOLO) "));
        s.push_back(Testo_join(Join_livelli_riga(livelli), nomeTabellaProdotto));
        if (!movimentato.isEmpty()) {
            s.push_back(QStringLiteral("LEFT OUTER JOIN #CLIMOV M ON (F.MMCC=M.MMCC) AND (F.SSSS=M.SSSS) "));
            s.push_back(QStringLiteral("WHERE (M.CONTAOK>0) "));
        }
        if (somme)
            s.push_back(QStringLiteral("LIMIT -1 OFFSET 0) F "));
        s.push_back(QStringLiteral("GROUP BY 1,2,3,4,5,6,7 "));
        std::vector<SqlColumnHint> tipi;
        for (const SqlColumnHint &t : Fonti_fatturato::Tipi_righe())
            if (t.name == "MMCC" || t.name == "SSSS" || t.name == "ARTICOLO")
                tipi.push_back(t);
        tipi.push_back({"PREULT", 'C', 43, 0});
        out.fasi.push_back(
            {QStringLiteral(" Selezione Fase 2/4 in corso ..."), std::move(s), par.Valori(), 5, std::move(tipi)});
    }

    // The levels switched off are constants: not among the group keys.
    QStringList attivi;
    for (int i = 0; i < 4; ++i)
        if (r.livelli[size_t(i)] != Livello::Disattivato)
            attivi << QString::number(i + 1);
    const QString gruppi = completi           ? kQuindiciProdotto
                           : attivi.isEmpty() ? QStringLiteral("1,2,3,4 ")
                                              : attivi.join(u',') + QLatin1Char(' ');
    // Phase 3, #FATSEL: the sums per final group, the selected customers'
    // and articles' values in place of the line side's, the rows outside
    // the selections left out.
    {
        Parametri_sql p3;
        QStringList x;
        for (const auto &[n, e] : sommati)
            x << (n == u"DATAULT" || n == u"PREULT" ? QStringLiteral("MAX(F.%1) AS %1")
                                                    : QStringLiteral("SUM(F.%1) AS %1"))
                     .arg(n);
        std::vector<QString> s;
        s.push_back((completi ? QStringLiteral("SELECT F.MMCC AS MMCC,F.SSSS AS SSSS, C.RAG_SOC AS C_RAG, C.INDIRIZZO "
                                               "AS C_IND, C.CAP AS C_CAP, C.LOCALITA AS C_LOC, C.PROVINCIA AS C_PRO, "
                                               "C.TELEFONO AS C_TEL, C.TELUFF AS C_UFF, C.TELEFAX AS C_FAX, "
                                               "C.CELLULARE AS C_CEL, ")
                              : QStringLiteral("SELECT ")) +
                    fusioneProdotto(r.livelli).join(u',') + QLatin1Char(' '));
        s.push_back(QLatin1Char(',') + x.join(u',') + QLatin1Char(' '));
        s.push_back(QStringLiteral("INTO #FATSEL "));
        s.push_back(QStringLiteral("FROM #FATDOC F "));
        Join_selezioni_fatturati(s, p3, sel_clienti ? &r.clienti : nullptr, sel_articoli ? &r.articoli : nullptr);
        s.push_back(QStringLiteral("GROUP BY ") + gruppi);
        s.push_back(QStringLiteral("ORDER BY ") + gruppi);
        out.fasi.push_back({QStringLiteral(" Selezione Fase 3/4 in corso ..."), std::move(s), p3.Valori(), 6});
    }

    // Phase 4, #FATCOM: the rows with some turnover or quantity.
    QStringList somme_fatsel;
    for (const auto &[n, e] : sommati)
        somme_fatsel << (n == u"DATAULT" || n == u"PREULT" ? QStringLiteral("MAX(%1) AS %1")
                                                           : QStringLiteral("SUM(%1) AS %1"))
                            .arg(n);
    out.fasi.push_back(
        {QStringLiteral(" Selezione Fase 4/4 in corso ..."),
         {QStringLiteral("SELECT ") + livelliProdotto(r.livelli, completi, true) +
              somme_fatsel.join(QStringLiteral(", ")) + QLatin1Char(' '),
          QStringLiteral("INTO #FATCOM "), QStringLiteral("FROM #FATSEL "),
          QStringLiteral("WHERE (IMPFAT1<>0) OR (IMPFAT2<>0) "), QStringLiteral("OR (QTAFAT1<>0) OR (QTAFAT2<>0) "),
          QStringLiteral("GROUP BY ") + gruppi, QStringLiteral("ORDER BY ") + gruppi},
         {},
         7});

    // The list: the latest line's price and discounts out of its key, the
    // average prices, the change and the margins.
    QStringList risultato;
    for (const char *c : {"IMPFAT1", "IMPFAT2", "QTAFAT1", "QTAFAT2"})
        risultato << QStringLiteral("%1 AS %2").arg(v(c), QLatin1String(c));
    risultato << QStringLiteral("(%1-%2) AS QTADIF").arg(v("QTAFAT1"), v("QTAFAT2"));
    for (const char *c : {"COSFAT1", "COSFAT2", "SENCOS1", "SENCOS2", "FATXCOS1", "FATXCOS2", "DATAULT"})
        risultato << QStringLiteral("%1 AS %2").arg(v(c), QLatin1String(c));
    const std::pair<const char *, int> parti[] = {{"PREZZO", 11}, {"SCONTO1", 26}, {"SCONTO2", 32}, {"SCONTOLIST", 38}};
    for (const auto &[nome, da] : parti)
        risultato << QStringLiteral("CAST(SUBSTR(%1,%2,%3) AS REAL) AS %4")
                         .arg(v("PREULT"))
                         .arg(da)
                         .arg(da == 11 ? 15 : 6)
                         .arg(QLatin1String(nome));
    risultato << QStringLiteral("(%1-%2) AS DIFFATCOS1").arg(v("FATXCOS1"), v("COSFAT1"))
              << QStringLiteral("(%1-%2) AS DIFFATCOS2").arg(v("FATXCOS2"), v("COSFAT2"));
    for (int k = 1; k <= 2; ++k) {
        const QString i = v(k == 1 ? "IMPFAT1" : "IMPFAT2"), q = v(k == 1 ? "QTAFAT1" : "QTAFAT2");
        risultato << QStringLiteral("IIF((%1<>0) AND (%2<>0),%1/%2,0) AS PREMED%3").arg(i, q).arg(k);
    }
    risultato << Percentuale_sql(v("IMPFAT1"), v("IMPFAT2")) + QStringLiteral(" AS MARGINEF");
    if (costo)
        risultato << Percentuale_sql(v("FATXCOS1"), v("COSFAT1")) + QStringLiteral(" AS MARGINE1")
                  << Percentuale_sql(v("FATXCOS2"), v("COSFAT2")) + QStringLiteral(" AS MARGINE2");
    else
        risultato << QStringLiteral("0 AS MARGINE1, 0 AS MARGINE2");
    out.fasi.push_back({QStringLiteral(" Riepilogo Finale in corso ..."),
                        {QStringLiteral("SELECT ") + livelliProdotto(r.livelli, completi, true) +
                             risultato.join(QStringLiteral(", ")) + QLatin1Char(' '),
                         QStringLiteral("FROM #FATCOM "), QStringLiteral("ORDER BY ") + gruppi},
                        {},
                        8});
    return out;
}

Voci_livelli Voci_fatturato_prodotto()
{
    Voci_livelli v{Livelli_cliente_articolo({Livello::Cliente_dati_completi, Livello::Cliente_ragione}, {})};
    for (Livello l : v.tipi)
        v.testi << Voce_cliente_livello(l);
    return v;
}

Regole_livelli Regole_fatturato_prodotto()
{
    return {{{{Livello::Cliente_dati_completi, Livello::Cliente_ragione},
              {Famiglia_livello::Cliente},
              Messaggio_cliente_incongruente()},
             {{Livello::Articolo_codice}, {Famiglia_livello::Articolo}, Messaggio_articolo_codice()},
             {{Livello::Articolo_descrizione}, {Famiglia_livello::Articolo}, Messaggio_articolo_descrizione()}}};
}

} // namespace vorn
