#include "lib/statistiche/analisi/campagna_articoli.h"

#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/importi.h"
#include "lib/documenti/base/prezzi.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/liste/ricerche.h"
#include "lib/liste/ricerche_documenti.h"
#include "lib/sql/condizioni_sql.h"
#include "platform/sql/sql_connection.h"

#include <QStringList>

#include <cmath>

namespace vorn {

namespace {

// Up to this many chosen articles the statements are limited to their codes.
constexpr int kLista_campagna = 5000;

QString Chiave_campagna(const QString &codice)
{
    return codice.leftJustified(20, QLatin1Char(' '));
}

// Price and discount of a list (1..30; 0: none) for a code; lists 1..7 on
// the row the table stands on when riga.
std::pair<double, double> Listino_campagna(Tabella &articoli, Tabella *listini, int listino, const QString &codice,
                                           bool riga)
{
    if (listino < 1 || listino > 30)
        return {0, 0};
    if (listino <= 7 && riga)
        return {articoli.GetDouble(QStringLiteral("PREZZO_%1").arg(listino).toLatin1().constData()),
                articoli.GetDouble(QStringLiteral("SCONTOL_%1").arg(listino).toLatin1().constData())};
    Parametri_valore_listino p;
    p.listino = listino;
    p.codice = codice;
    p.tipo = 1;
    Valore_listino_articolo(&articoli, listini, p);
    const double prezzo = p.valore;
    p.tipo = 2;
    p.valore = 0;
    Valore_listino_articolo(&articoli, listini, p);
    return {prezzo, p.valore};
}

} // namespace

Tabella_analisi Tabella_campagna_articoli()
{
    std::vector<Campo_analisi> c{
        {"CODICE", 'C', 20, 0},     {"DESC", 'C', 90, 0},      {"CODICEBAR", 'C', 20, 0}, {"GRUPPO", 'C', 10, 0},
        {"GIACENZA", 'N', 13, 3},   {"IMPDAT", 'N', 13, 3},    {"PREVEN", 'N', 13, 3},    {"LOTTO_ECON", 'N', 13, 3},
        {"PEZPRO", 'N', 13, 3},     {"IPOTESI", 'N', 13, 3},   {"IPOESP", 'N', 13, 3},    {"IPOPRU", 'N', 13, 3},
        {"IPONOR", 'N', 13, 3},     {"VENPRE", 'N', 13, 3},    {"QTARIS", 'N', 13, 3},    {"LUNGHEZZA", 'N', 11, 3},
        {"ALTEZZA", 'N', 11, 3},    {"LARGHEZZA", 'N', 11, 3}, {"PESONETTO", 'N', 11, 3}, {"PESOLORDO", 'N', 11, 3},
        {"UBICAZIONE", 'C', 20, 0}, {"DTRA", 'C', 185, 0},     {"NOTE_C", 'C', 100, 0},   {"NOTE_D", 'C', 100, 0},
        {"NOTE_E", 'C', 100, 0},    {"NOTE_F", 'C', 100, 0},   {"NOTE_G", 'C', 100, 0},   {"DSTA", 'C', 50, 0},
        {"DSTA_A", 'C', 50, 0},     {"DSTA_B", 'C', 50, 0},    {"DSTA_C", 'C', 50, 0},    {"DSTA_D", 'C', 50, 0},
        {"DTPR", 'C', 50, 0},       {"DCAT", 'C', 50, 0},      {"DGRU", 'C', 50, 0},      {"PRE_1", 'N', 15, 4},
        {"PRE_2", 'N', 15, 4},      {"PRE_3", 'N', 15, 4},     {"PRE_C", 'N', 15, 4},     {"PRE_S", 'N', 15, 4},
        {"SCO_1", 'N', 6, 2},       {"SCO_2", 'N', 6, 2},      {"SCO_3", 'N', 6, 2},      {"SCO_C", 'N', 6, 2},
        {"LINKFOTO", 'C', 200, 0},  {"COS_C", 'N', 15, 2},     {"COLORE", 'C', 1, 0},     {"COMPONENTE", 'M', 10, 0},
        {"IMPTOT", 'N', 13, 3},     {"NOTE", 'M', 10, 0}};
    return {.nome = QStringLiteral("_ACAMANA"),
            .file = QStringLiteral("_ACAMANA.DBF"),
            .campi = std::move(c),
            .indici = {{QStringLiteral("_ACAMANA.NTX"), QStringLiteral("CODICE")}}};
}

double Ipotesi_scarto(double giacenza, double percentuale, double minimo)
{
    const double s = Calcola_percentuale(0, giacenza, percentuale);
    return Arrotonda(0, s <= minimo ? minimo : s);
}

Esito_campagna_articoli Calcola_campagna_articoli(const Archivi_campagna_articoli &a,
                                                  const Tabelle_campagna_articoli &t, SqlConnection &sql,
                                                  const Selezione_campagna_articoli &s, Tabella &lavoro,
                                                  Avanzamento *avanzamento)
{
    Esito_campagna_articoli esito;
    Operazione_lunga op(avanzamento, QStringLiteral(" Analisi Articoli "));
    op.domanda(QStringLiteral("Si vuole abbandonare ?"));
    Passo_operazione passo;
    for (Tabella *x : {a.listini, a.gruppi, a.arttra, a.artnote, a.artcom})
        if (x && x->IsOpen()) {
            x->Refresh();
            x->SetOrder(1);
        }
    lavoro.SetOrder(0);
    QString chiave;
    const int scorsi = Scorri_articoli(
        *a.articoli, s.articoli,
        [&](Tabella &art) {
            if (!s.record.isEmpty() && !s.record.contains(art.RecNo()))
                return true;
            const QString codice = art.GetTrimString("CODICE");
            lavoro.AppendBlank();
            for (const char *c : {"CODICE", "DESC", "CODICEBAR", "GRUPPO", "UBICAZIONE"})
                lavoro.ReplaceString(c, art.GetTrimString(c));
            for (const char *c :
                 {"GIACENZA", "LOTTO_ECON", "LUNGHEZZA", "ALTEZZA", "LARGHEZZA", "PESONETTO", "PESOLORDO"})
                lavoro.ReplaceDouble(c, art.GetDouble(c));
            const std::pair<const char *, const char *> codici[] = {
                {"DSTA", "STATUS"},    {"DSTA_A", "STATUSA"}, {"DSTA_B", "STATUSB"}, {"DSTA_C", "STATUSC"},
                {"DSTA_D", "STATUSD"}, {"DCAT", "CATEGORIA"}, {"DTPR", "TIPO_PROD"}};
            for (const auto &[campo, sorgente] : codici)
                lavoro.ReplaceString(campo, art.GetTrimString(sorgente));
            lavoro.ReplaceDouble("IPOTESI", Ipotesi_scarto(art.GetDouble("GIACENZA"), s.scarto, s.minimo));
            for (int i = 0; i < 3; ++i) {
                const auto [p, sc] = Listino_campagna(art, a.listini, s.listini[size_t(i)], codice, true);
                lavoro.ReplaceDouble(QStringLiteral("PRE_%1").arg(i + 1).toLatin1().constData(), p);
                lavoro.ReplaceDouble(QStringLiteral("SCO_%1").arg(i + 1).toLatin1().constData(), sc);
            }
            const auto [pc, sc] = Listino_campagna(art, a.listini, s.listino_cliente, codice, true);
            lavoro.ReplaceDouble("PRE_C", pc);
            lavoro.ReplaceDouble("SCO_C", sc);
            lavoro.ReplaceDouble(
                "PRE_S", s.listino_cliente > 0 ? Applica_percentuali(QStringLiteral("-"), 2, pc, sc, 0, 0) : 0.0);
            if (a.gruppi && a.gruppi->IsOpen()) {
                QString descrizione, trovato;
                if (!art.GetTrimString("GRUPPO").isEmpty() &&
                    Cerca_gruppo(art.GetTrimString("GRUPPO"), descrizione, trovato, false, a.gruppi, 1) > 0)
                    lavoro.ReplaceString("DGRU", descrizione);
            }
            if (!s.lingua.isEmpty() && a.arttra && a.arttra->IsOpen()) {
                QString d1, d2;
                if (Trova_traduzione(codice, s.lingua, d1, d2, *a.arttra, false) > 0 && !d1.trimmed().isEmpty())
                    lavoro.ReplaceString("DTRA", (d1.trimmed() + QLatin1Char(' ') + d2.trimmed()).trimmed());
            }
            if (a.artnote && a.artnote->IsOpen() && a.artnote->Seek(Chiave_campagna(codice.toUpper()))) {
                for (const char *c : {"NOTE_C", "NOTE_D", "NOTE_E", "NOTE_F", "NOTE_G"})
                    lavoro.ReplaceString(c, a.artnote->GetTrimString(c));
                lavoro.ReplaceMemo("NOTE", a.artnote->GetMemo("NOTE").trimmed());
            }
            lavoro.ReplaceString("LINKFOTO", s.link + codice + QStringLiteral(".jpg"));
            lavoro.Commit();
            ++esito.righe;
            return true;
        },
        [&](const QString &k) {
            chiave = k;
            return !passo.abbandonato(
                op, [&chiave] { return QStringLiteral(" ") + chiave; }, 1);
        });
    if (scorsi < 0) {
        esito.abbandonato = true;
        return esito;
    }
    if (esito.righe == 0)
        return esito;

    // The components of every row and their discounted price on the
    // customer's list, once the scan is done with the articles.
    if (a.artcom && a.artcom->IsOpen()) {
        a.articoli->SetOrder(1);
        for (lavoro.SetOrder(0), lavoro.GoTop(); !lavoro.Eof(); lavoro.Skip(1)) {
            const QString codice = lavoro.GetTrimString("CODICE").toUpper();
            QStringList righe;
            double costo = 0;
            a.artcom->SetSoftSeek(true);
            a.artcom->Seek(Chiave_campagna(codice));
            a.artcom->SetSoftSeek(false);
            for (; !a.artcom->Eof() && a.artcom->GetTrimString("CODICEPRO").toUpper() == codice; a.artcom->Skip(1)) {
                if (a.artcom->IsDeleted())
                    continue;
                const double q = a.artcom->GetDouble("QTACOM") == 0 ? 1 : a.artcom->GetDouble("QTACOM");
                const QString c = a.artcom->GetTrimString("CODICECOM");
                if (c.isEmpty() || !a.articoli->Seek(Chiave_campagna(c.toUpper())))
                    continue;
                righe << c + QLatin1Char('/') + a.articoli->GetTrimString("DESC");
                const auto [p, d] = Listino_campagna(*a.articoli, a.listini, s.listino_cliente, c, true);
                costo = Arrotonda(2, costo + Applica_percentuali(QStringLiteral("-"), 2, p * q, d, 0, 0));
            }
            if (righe.isEmpty())
                continue;
            lavoro.ReplaceMemo("COMPONENTE", righe.join(QLatin1Char('\n')));
            lavoro.ReplaceDouble("COS_C", costo);
            lavoro.Commit();
        }
    }

    // A chosen list: each statement reads only its codes (the rows of the
    // other articles found no row to add into); a long list reads all.
    QStringList codici_lista;
    if (!s.record.isEmpty() && esito.righe <= kLista_campagna)
        for (lavoro.SetOrder(0), lavoro.GoTop(); !lavoro.Eof(); lavoro.Skip(1))
            codici_lista << lavoro.GetTrimString("CODICE");
    const auto della_lista = [&codici_lista](Parametri_sql &p, const QString &articolo) {
        if (codici_lista.isEmpty())
            return QString();
        Condizioni_sql w(p);
        w.In_testi(QStringLiteral("UPPER(TRIM(%1))").arg(articolo), codici_lista);
        return QStringLiteral(" AND (") + w.Testo() + QLatin1Char(')');
    };

    // The phases: each statement's rows added into the rows by code.
    lavoro.SetOrder(1);
    const auto fase = [&](const QString &stato, const QString &errore, const QString &testo,
                          const std::vector<SqlValue> &valori, const std::function<void(const SqlRowSet &)> &riga) {
        op.mostra(stato, 0);
        SqlRowSet r;
        if (!sql.open(testo, r, valori)) {
            esito.errore = errore + sql.lastError();
            return false;
        }
        int n = 0;
        const int totale = int(r.recordCount());
        for (bool ok = r.first(); ok; ok = r.next()) {
            op.progresso(++n, totale);
            if (passo.abbandonato(
                    op, [&stato] { return stato; }, 0)) {
                esito.abbandonato = true;
                return false;
            }
            if (!lavoro.Seek(Chiave_campagna(r.getString("ARTICOLO").trimmed())))
                continue;
            riga(r);
            lavoro.Commit();
        }
        return true;
    };
    {
        Parametri_sql p;
        const QDate fine = s.fine_campagna.isValid() ? s.fine_campagna : QDate(s.oggi.year(), 12, 31);
        const QString residuo =
            s.impegno.isValid()
                ? QStringLiteral("SUM(IIF((DATA>=%1) AND (QTAORD>QTACONS),QTAORD-QTACONS,0))").arg(p.Data(s.impegno))
                : QStringLiteral("SUM(IIF((QTAORD>QTACONS),QTAORD-QTACONS,0))");
        const QString da = p.Data(s.oggi.addDays(-366)), a_ = p.Data(fine.addDays(-366));
        const QString q = QStringLiteral("SELECT UPPER(TRIM(ARTICOLO)) AS ARTICOLO,") + residuo +
                          QStringLiteral(" AS RESIDUO,SUM(IIF((QTAORD>QTACONS),QTAORD-QTACONS,0)) AS RESTOT,"
                                         "SUM(IIF(DATA BETWEEN %1 AND %2,QTAORD,0)) AS QTAORD FROM ")
                              .arg(da, a_) +
                          t.ordmovc + QStringLiteral(" WHERE (UPPER(TIPO)='A') AND (QTAORD>0)") +
                          della_lista(p, QStringLiteral("ARTICOLO")) + QStringLiteral(" GROUP BY 1 ORDER BY 1");
        if (!t.ordmovc.isEmpty() && !fase(QStringLiteral(" Calcolo dati ORDINI in corso. Attendere ..."),
                                          QStringLiteral("ATTENZIONE !\n\nErrore di apertura SQL 1.\nFine Lavoro.\n\n"),
                                          q, p.Valori(), [&](const SqlRowSet &r) {
                                              if (r.getDouble("RESIDUO") > 0 || r.getDouble("RESTOT") > 0 ||
                                                  r.getDouble("QTAORD") > 0) {
                                                  lavoro.ReplaceDouble("IMPDAT", r.getDouble("RESIDUO"));
                                                  lavoro.ReplaceDouble("PREVEN", r.getDouble("QTAORD"));
                                                  lavoro.ReplaceDouble("IMPTOT", r.getDouble("RESTOT"));
                                              }
                                          }))
            return esito;
    }
    if (s.inizio_campagna.isValid() && s.fine_campagna.isValid() && !t.campadet.isEmpty()) {
        Parametri_sql p;
        const QString da = p.Data(s.inizio_campagna);
        const QString a_ = p.Data(s.fine_campagna);
        const QString da2 = p.Data(s.inizio_campagna);
        const QString a2 = p.Data(s.fine_campagna);
        const QString q = QStringLiteral("SELECT UPPER(TRIM(ARTICOLO)) AS ARTICOLO,SUM(QTA) AS QTA FROM ") +
                          t.campadet +
                          QStringLiteral(" WHERE (QTA>0) AND ((DATAINI BETWEEN %1 AND %2) OR (DATAFIN BETWEEN %3 AND "
                                         "%4))")
                              .arg(da, a_, da2, a2) +
                          della_lista(p, QStringLiteral("ARTICOLO")) + QStringLiteral(" GROUP BY 1 ORDER BY 1");
        if (!fase(QStringLiteral(" Calcolo dati CAMPAGNE in corso. Attendere ..."),
                  QStringLiteral("ATTENZIONE !\n\nErrore di apertura SQL 2.\nFine Lavoro.\n\n"), q, p.Valori(),
                  [&](const SqlRowSet &r) {
                      if (r.getDouble("QTA") > 0)
                          lavoro.ReplaceDouble("PEZPRO", r.getDouble("QTA"));
                  }))
            return esito;
    }
    if (s.mmcc > 0 && s.ssss > 0 && !t.fatture.empty()) {
        Parametri_sql p;
        QStringList l;
        for (const auto &[fatmov, causamag] : t.fatture) {
            if (!l.isEmpty())
                l << QStringLiteral("UNION ALL");
            // One placeholder after the other: the values are bound in that order.
            const QString w1 = p.Data(s.oggi.addDays(-730));
            const QString w2 = p.Data(s.oggi.addDays(-1));
            const QString m = p.Intero(s.mmcc);
            const QString n = p.Intero(s.ssss);
            l << QStringLiteral("SELECT UPPER(TRIM(D.ARTICOLO)) AS ARTICOLO,"
                                "SUM(IIF((S.TIPO='N') OR (S.TIPO='Z'),-D.QTA,D.QTA)) AS QTA FROM ") +
                     fatmov + QStringLiteral(" D LEFT OUTER JOIN ") + causamag +
                     QStringLiteral(" S ON (S.CODICE=D.CODCAUSA) WHERE (UPPER(D.TIPO)='A') AND (D.QTA<>0) AND "
                                    "(D.DATA BETWEEN %1 AND %2) AND (D.MMCC=%3) AND (D.SSSS=%4)")
                         .arg(w1, w2, m, n) +
                     della_lista(p, QStringLiteral("D.ARTICOLO")) + QStringLiteral(" GROUP BY 1");
        }
        l << QStringLiteral("ORDER BY 1");
        if (!fase(QStringLiteral(" Calcolo dati FATTURE in corso. Attendere ..."),
                  QStringLiteral("ATTENZIONE !\n\nErrore di apertura SQL 3.\nFine Lavoro.\n\n"), l.join(u' '),
                  p.Valori(), [&](const SqlRowSet &r) {
                      if (r.getDouble("QTA") > 0)
                          lavoro.ReplaceDouble("VENPRE", lavoro.GetDouble("VENPRE") + r.getDouble("QTA"));
                  }))
            return esito;
    }
    // The three hypotheses of every row.
    op.mostra(QStringLiteral(" Calcolo FINALE in corso. Attendere ..."), 0);
    lavoro.SetOrder(0);
    for (lavoro.GoTop(); !lavoro.Eof(); lavoro.Skip(1)) {
        if (passo.abbandonato(
                op, [] { return QStringLiteral(" Calcolo FINALE in corso. Attendere ..."); }, 0)) {
            esito.abbandonato = true;
            return esito;
        }
        const double g = lavoro.GetDouble("GIACENZA"), imp = lavoro.GetDouble("IMPDAT"),
                     tot = lavoro.GetDouble("IMPTOT"), ip = lavoro.GetDouble("IPOTESI"),
                     pez = lavoro.GetDouble("PEZPRO"), lotto = lavoro.GetDouble("LOTTO_ECON"),
                     prev = lavoro.GetDouble("PREVEN");
        lavoro.ReplaceDouble("IPOESP", Arrotonda(0, g - imp / 2 - ip - pez + lotto));
        lavoro.ReplaceDouble("IPOPRU", Arrotonda(0, g - tot - ip - pez));
        lavoro.ReplaceDouble("IPONOR", Arrotonda(0, g - imp - ip - pez - prev));
        lavoro.Commit();
    }
    lavoro.GoTop();
    return esito;
}

} // namespace vorn

namespace vorn {

Tabella_analisi Tabella_selezione_campagna()
{
    return {.nome = QStringLiteral("_ARTSAR"),
            .file = QStringLiteral("_ARTSAR.DBF"),
            .campi = {{"CODICE", 'C', 20, 0}, {"DESC", 'C', 90, 0}, {"PUNTA", 'N', 6, 0}},
            .indici = {}};
}

QSet<uint32_t> Record_selezione_campagna(Tabella &lista)
{
    QSet<uint32_t> r;
    lista.Refresh();
    for (uint32_t i = 1; i <= lista.RecCount(); ++i) {
        lista.Go(i);
        if (!lista.IsDeleted() && lista.GetInteger("PUNTA") > 0)
            r.insert(uint32_t(lista.GetInteger("PUNTA")));
    }
    return r;
}

const std::vector<Documento_campagna> &Documenti_campagna()
{
    static const std::vector<Documento_campagna> d{
        {4, "Preventivo Cliente", "PREVENTI", "PREVEMOV", "NUMERO", "DATA", false, false},
        {1, "Ordine Cliente", "ORDCLI", "ORDMOVC", "NUMERO", "DATA", false, false},
        {2, "Fattura", "FATTURE", "FATMOV", "NUMERO", "DATA", true, false},
        {3, "DDT", "BOLLE", "BOLMOV", "NUMERO", "DATA", true, false},
        {5, "Preventivo Fornitore", "OFFFOR", "OFFFMOV", "NUMERO", "DATA", false, false},
        {6, "Ordine Fornitore", "ORDFOR", "ORDMOVF", "NUMERO", "DATA", false, false},
        {7, "Movimento di Magazzino", "MOVMAG", "MOVDET", "N_REGISTRA", "DATA_REG", false, false},
        {8, "Campagna", "CAMPAGNE", "CAMPADET", "NUMERO", "", false, true}};
    return d;
}

const Documento_campagna *Documento_campagna_tipo(int tipo)
{
    for (const Documento_campagna &d : Documenti_campagna())
        if (d.tipo == tipo)
            return &d;
    return nullptr;
}

int Importa_documento_campagna(const Documento_campagna &d, Tabella &testata, Tabella &righe, Tabella &articoli,
                               Tabella &lista)
{
    const int64_t numero = testata.GetLong(d.numero);
    const bool con_data = *d.data != 0;
    const QDate data = con_data ? testata.GetDate(d.data) : QDate();
    const int causale = d.causale ? testata.GetInteger("CODCAUSA") : 0;
    QString chiave = Numero_con_spazi(numero, 6);
    if (con_data)
        chiave += data.toString(QStringLiteral("yyyyMMdd"));
    if (d.causale)
        chiave += Numero_con_spazi(causale, 3);
    lista.Zap();
    articoli.Refresh();
    righe.Refresh();
    righe.SetOrder(1);
    int n = 0;
    for (righe.Seek(chiave); !righe.Eof(); righe.Skip(1)) {
        if (righe.GetLong(d.numero) != numero || (con_data && righe.GetDate(d.data) != data) ||
            (d.causale && righe.GetInteger("CODCAUSA") != causale))
            break;
        if (righe.IsDeleted())
            continue;
        const QString codice = righe.GetTrimString("ARTICOLO");
        if ((!d.campagna && righe.GetTrimString("TIPO").toUpper() != u"A") || codice.isEmpty())
            continue;
        const int record = Trova_articolo(codice, articoli);
        if (record <= 0)
            continue;
        lista.AppendBlank();
        lista.ReplaceString("CODICE", codice);
        lista.ReplaceString("DESC", d.campagna ? articoli.GetTrimString("DESC") : righe.GetTrimString("DESC"));
        lista.ReplaceLong("PUNTA", record);
        lista.Commit();
        ++n;
    }
    return n;
}

} // namespace vorn
