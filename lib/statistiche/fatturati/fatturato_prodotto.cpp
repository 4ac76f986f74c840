#include "lib/statistiche/fatturati/fatturato_prodotto.h"

#include "lib/sql/condizioni_sql.h"
#include "lib/statistiche/piattaforma/anni_precedenti.h"
#include "lib/statistiche/piattaforma/percentuali.h"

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

// A level whose line-side value follows from the line's customer or is a
// placeholder: left out of the per-line grouping, written at the merge.
bool valoreDaChiaveProdotto(Livello l)
{
    const Famiglia_livello f = Tipo_di(l).famiglia;
    return f == Famiglia_livello::Cliente ||
           (f == Famiglia_livello::Articolo && l != Livello::Articolo_codice && l != Livello::Articolo_descrizione);
}

// The merged group columns: a selected customer's or article's value when
// the row's key found it, else the line side's.
QString fusioneProdotto(const std::array<Livello, 4> &livelli)
{
    QStringList gr;
    for (int i = 0; i < 4; ++i) {
        const Livello l = livelli[size_t(i)];
        if (!valoreDaChiaveProdotto(l)) {
            gr << Fusione_livello(l, i + 1, QStringLiteral("F"), QStringLiteral("A"));
            continue;
        }
        const bool cliente = Tipo_di(l).famiglia == Famiglia_livello::Cliente;
        gr << QStringLiteral("IIF(%1,%2.GR%3,%4) AS GR%3")
                  .arg(cliente ? QStringLiteral("(F.MMCC=C.MMCC) AND (F.SSSS=C.SSSS)")
                               : QStringLiteral("F.ARTICOLO=A.ARTICOLO"),
                       cliente ? QStringLiteral("C") : QStringLiteral("A"))
                  .arg(i + 1)
                  .arg(Espressione_riga(l));
    }
    return gr.join(u',');
}

// The level columns of the last two statements: a "Cliente dati completi"
// level followed by the customer's columns.
QString livelliProdotto(const std::array<Livello, 4> &l, bool completi)
{
    static const char *const dettaglio[] = {"MMCC",  "SSSS",  "C_RAG", "C_IND", "C_CAP", "C_LOC",
                                            "C_PRO", "C_TEL", "C_UFF", "C_FAX", "C_CEL"};
    QString t;
    for (int i = 0; i < 4; ++i) {
        t += QStringLiteral("GR%1,").arg(i + 1);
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
    const QString movimentato = r.articolo_movimentato.trimmed().toUpper();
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

    // Phase 1: the counted lines of both years, each over both windows.
    {
        Opzioni_fatturato o;
        o.periodo = {.inizio = r.inizio, .fine = r.fine, .stesso_periodo = r.stesso_periodo};
        o.anni = {anno, precedente};
        o.documenti = r.documenti;
        o.into = QStringLiteral("#FATXXX");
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
        o.articolo_movimentato = movimentato;
        Anni_precedenti anni;
        anni.Carica({.anno = anno, .anni = {anno, precedente}, .tabelle = Fonti_fatturato::Tabelle_righe()});
        Fonti_fatturato fonti;
        Parametri_sql par;
        QStringList l = fonti.Righe(o, anni, par);
        out.avvisi = fonti.Messaggio();
        // No source left: the statement the engine refuses, as this phase's failure.
        l << QStringLiteral("ORDER BY 1 ");
        std::vector<SqlColumnHint> tipi = Fonti_fatturato::Tipi_righe();
        tipi.push_back({"PREULT", 'C', 43, 0});
        if (!movimentato.isEmpty())
            tipi.push_back({"ARTMOVOK", 'N', 1, 0});
        out.fasi.push_back({QStringLiteral(" Selezione Fase 1/4 in corso ..."),
                            std::vector<QString>(l.begin(), l.end()), par.Valori(), 3, std::move(tipi)});
    }

    // Phase 2: the customers of the moved article, then the yearly sums per
    // customer, article and line-side groups.
    if (!movimentato.isEmpty())
        out.fasi.push_back(
            {QStringLiteral(" Selezione Fase 2/4 in corso ..."),
             {QStringLiteral("SELECT MMCC,SSSS, "), QStringLiteral("SUM(ARTMOVOK) AS CONTAOK "),
              QStringLiteral("INTO #CLIMOV "), QStringLiteral("FROM #FATXXX "), QStringLiteral("GROUP BY 1,2 ")},
             {},
             4});
    {
        Parametri_sql par;
        std::vector<QString> s{QStringLiteral("SELECT F.MMCC,F.SSSS,F.ARTICOLO ")};
        for (int i = 0; i < 4; ++i) {
            const Livello l = r.livelli[size_t(i)];
            s.push_back(QStringLiteral(",") + (valoreDaChiaveProdotto(l) ? QStringLiteral("''") : Espressione_riga(l)) +
                        QStringLiteral(" AS GR%1 ").arg(i + 1));
        }
        // Each bound value is used once: the placeholders are positional.
        auto anno_di = [&par](int y) {
            const QString da = par.Data(QDate(y, 1, 1)), a = par.Data(QDate(y, 12, 31));
            return QStringLiteral("(F.DATA BETWEEN %1 AND %2)").arg(da, a);
        };
        s.push_back(QStringLiteral(",SUM(IIF(%1,F.TNET,0)) AS IMPFAT1 ").arg(anno_di(anno)));
        s.push_back(QStringLiteral(",SUM(IIF(%1,F.TNET,0)) AS IMPFAT2 ").arg(anno_di(precedente)));
        s.push_back(QStringLiteral(",SUM(IIF(%1,F.QTA,0)) AS QTAFAT1 ").arg(anno_di(anno)));
        s.push_back(QStringLiteral(",SUM(IIF(%1,F.QTA,0)) AS QTAFAT2 ").arg(anno_di(precedente)));
        s.push_back(QStringLiteral(",MAX(F.DATA) AS DATAULT "));
        s.push_back(QStringLiteral(",MAX(F.PREULT) AS PREULT "));
        if (!costo) {
            s.push_back(QStringLiteral(",SUM(0) AS COSFAT1 ,SUM(0) AS COSFAT2 ,SUM(0) AS SENCOS1 ,SUM(0) AS SENCOS2 "
                                       ",SUM(0) AS FATXCOS1 ,SUM(0) AS FATXCOS2 "));
        } else {
            // The join key tells a selected article: a cost of 0 is a cost.
            struct Somma_prodotto
            {
                const char *nome, *condizione, *valore;
            } somme[] = {{"COSFAT", "(F.QTA<>0) AND (A.COSTO>0)", "A.COSTO*F.QTA"},
                         {"SENCOS", "(A.ARTICOLO IS NOT NULL) AND (A.COSTO=0)", "1"},
                         {"FATXCOS", "(A.COSTO>0)", "F.TNET"}};
            for (const Somma_prodotto &x : somme)
                for (int k = 1; k <= 2; ++k)
                    s.push_back(QStringLiteral(",SUM(IIF(%1 AND %2,%3,0)) AS %4%5 ")
                                    .arg(anno_di(k == 1 ? anno : precedente), QLatin1String(x.condizione),
                                         QLatin1String(x.valore), QLatin1String(x.nome))
                                    .arg(k));
        }
        s.push_back(QStringLiteral("INTO #FATDOC "));
        s.push_back(QStringLiteral("FROM #FATXXX F "));
        if (costo)
            s.push_back(QStringLiteral("LEFT OUTER JOIN #ARTSEL A ON (F.ARTICOLO=A.ARTICOLO) "));
        s.push_back(Testo_join(Join_livelli_riga(livelli), nomeTabellaProdotto));
        if (!movimentato.isEmpty()) {
            s.push_back(QStringLiteral("LEFT OUTER JOIN #CLIMOV M ON (F.MMCC=M.MMCC) AND (F.SSSS=M.SSSS) "));
            s.push_back(QStringLiteral(" WHERE (M.CONTAOK>0) "));
        }
        s.push_back(QStringLiteral("GROUP BY 1,2,3,4,5,6,7 "));
        out.fasi.push_back({QStringLiteral(" Selezione Fase 2/4 in corso ..."), std::move(s), par.Valori(), 5});
    }

    // Phase 3: the selected customers' and articles' values in place of the
    // placeholders; the rows outside the selections drop out.
    const QString gruppi = completi ? kQuindiciProdotto : QStringLiteral("1,2,3,4 ");
    {
        Parametri_sql par;
        std::vector<QString> s;
        s.push_back(completi ? QStringLiteral("SELECT F.MMCC AS MMCC,F.SSSS AS SSSS, C.RAG_SOC AS C_RAG, C.INDIRIZZO "
                                              "AS C_IND, C.CAP AS C_CAP, C.LOCALITA AS C_LOC, C.PROVINCIA AS C_PRO, "
                                              "C.TELEFONO AS C_TEL, C.TELUFF AS C_UFF, C.TELEFAX AS C_FAX, "
                                              "C.CELLULARE AS C_CEL, ")
                             : QStringLiteral("SELECT "));
        s.push_back(fusioneProdotto(r.livelli) + QLatin1Char(' '));
        QStringList somme;
        for (const char *c : {"IMPFAT1", "IMPFAT2", "QTAFAT1", "QTAFAT2", "COSFAT1", "COSFAT2", "SENCOS1", "SENCOS2",
                              "FATXCOS1", "FATXCOS2"})
            somme << QStringLiteral("SUM(F.%1) AS %1").arg(QLatin1String(c));
        somme << QStringLiteral("MAX(F.DATAULT) AS DATAULT") << QStringLiteral("MAX(F.PREULT) AS PREULT");
        s.push_back(QLatin1Char(',') + somme.join(u',') + QLatin1Char(' '));
        s.push_back(QStringLiteral("INTO #FATSEL "));
        s.push_back(QStringLiteral("FROM #FATDOC F "));
        Join_selezioni_fatturati(s, par, sel_clienti ? &r.clienti : nullptr, sel_articoli ? &r.articoli : nullptr);
        s.push_back(QStringLiteral("GROUP BY ") + gruppi);
        out.fasi.push_back({QStringLiteral(" Selezione Fase 3/4 in corso ..."), std::move(s), par.Valori(), 6});
    }

    // Phase 4: the rows with some turnover or quantity. The merge above
    // already grouped by every level column: its rows as they are.
    const QString elenco = livelliProdotto(r.livelli, completi);
    out.fasi.push_back({QStringLiteral(" Selezione Fase 4/4 in corso ..."),
                        {QStringLiteral("SELECT ") + elenco,
                         QStringLiteral("IMPFAT1, IMPFAT2, QTAFAT1, QTAFAT2, COSFAT1, COSFAT2, SENCOS1, SENCOS2, "
                                        "FATXCOS1, FATXCOS2, DATAULT, PREULT "),
                         QStringLiteral("INTO #FATCOM "), QStringLiteral("FROM #FATSEL "),
                         QStringLiteral("WHERE (IMPFAT1<>0) OR (IMPFAT2<>0) OR (QTAFAT1<>0) OR (QTAFAT2<>0) ")},
                        {},
                        7});

    // The result: the latest line's price and discounts out of its key.
    std::vector<QString> f{
        QStringLiteral("SELECT ") + elenco,
        QStringLiteral("IMPFAT1, IMPFAT2, QTAFAT1, QTAFAT2, (QTAFAT1-QTAFAT2) AS QTADIF, COSFAT1, COSFAT2, SENCOS1, "
                       "SENCOS2, FATXCOS1, FATXCOS2, DATAULT, "),
        QStringLiteral("CONVERT(TRIM(SUBSTRING(PREULT,11,15)),SQL_DOUBLE) AS PREZZO,"),
        QStringLiteral("CONVERT(TRIM(SUBSTRING(PREULT,26,6)),SQL_DOUBLE) AS SCONTO1,"),
        QStringLiteral("CONVERT(TRIM(SUBSTRING(PREULT,32,6)),SQL_DOUBLE) AS SCONTO2,"),
        QStringLiteral("CONVERT(TRIM(SUBSTRING(PREULT,38,6)),SQL_DOUBLE) AS SCONTOLIST,"),
        QStringLiteral("(FATXCOS1-COSFAT1) AS DIFFATCOS1, (FATXCOS2-COSFAT2) AS DIFFATCOS2, "),
        QStringLiteral("IIF((IMPFAT1<>0) AND (QTAFAT1<>0),IMPFAT1/QTAFAT1,0) AS PREMED1, "),
        QStringLiteral("IIF((IMPFAT2<>0) AND (QTAFAT2<>0),IMPFAT2/QTAFAT2,0) AS PREMED2, "),
        Percentuale_sql(QStringLiteral("IMPFAT1"), QStringLiteral("IMPFAT2")) + QStringLiteral(" AS MARGINEF, ")};
    if (costo) {
        f.push_back(Percentuale_sql(QStringLiteral("FATXCOS1"), QStringLiteral("COSFAT1")) +
                    QStringLiteral(" AS MARGINE1, "));
        f.push_back(Percentuale_sql(QStringLiteral("FATXCOS2"), QStringLiteral("COSFAT2")) +
                    QStringLiteral(" AS MARGINE2 "));
    } else {
        f.push_back(QStringLiteral("0 AS MARGINE1, 0 AS MARGINE2 "));
    }
    f.push_back(QStringLiteral("FROM #FATCOM "));
    f.push_back(QStringLiteral("ORDER BY ") + gruppi);
    out.fasi.push_back({QStringLiteral(" Riepilogo Finale in corso ..."), std::move(f), {}, 8});
    return out;
}

Voci_livelli Voci_fatturato_prodotto()
{
    Voci_livelli v{{Livello::Cliente_dati_completi,
                    Livello::Cliente_ragione,
                    Livello::Codice_iso,
                    Livello::Regione,
                    Livello::Regione_provincia,
                    Livello::Provincia,
                    Livello::Cap,
                    Livello::Status,
                    Livello::Zona,
                    Livello::Gruppo,
                    Livello::Categoria,
                    Livello::Listino,
                    Livello::Articolo_codice,
                    Livello::Articolo_descrizione,
                    Livello::Tipo_prodotto,
                    Livello::Status_articolo,
                    Livello::Status_a,
                    Livello::Status_b,
                    Livello::Status_c,
                    Livello::Status_d,
                    Livello::Categoria_articolo,
                    Livello::Gruppo_articolo,
                    Livello::Classe_articolo,
                    Livello::Classe_sconti,
                    Livello::Sigla_documento,
                    Livello::Agente_documento}};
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
