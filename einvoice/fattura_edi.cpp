/*
 * Turns one stored invoice or credit note into the fixed-width text of an EDI document.
 * Genera_file_edi_fattura asks Componi_file_edi for the bytes and saves them; Componi_file_edi
 * runs one Compositore, whose componi reads the tables and the ini file and appends segments to a
 * list in output order. The tables are shared cursors: a helper may move the invoice table, so
 * componi puts its record back before reading on. A failed check shows a message and returns
 * false, which drops the list, so a partial document is not saved. Edi_attivo reads just the ini
 * file and tells whether the customer is set up.
 */
#include "einvoice/fattura_edi.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/importi.h"
#include "lib/documenti/base/scadenze.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/ricerche_documenti.h"
#include "lib/registrazioni/base/fattura_documento.h"
#include "lib/registrazioni/base/totali_fattura.h"
#include "platform/ini/ini_file.h"

#include <QDate>
#include <QDir>
#include <QSaveFile>

#include <cmath>
#include <vector>

namespace vorn {

namespace {

const QString kNonGenerato = QStringLiteral("\n\nIl Documento EDI non verrà generato.");

// The result has exactly larghezza characters, since a longer or shorter field would shift the
// columns after it. With a width of 5, ABC becomes ABC and two blanks, and ABCDEF is cut to ABCDE
// without notice.
QString campo(const QString &t, int larghezza)
{
    return t.left(larghezza).leftJustified(larghezza, QLatin1Char(' '));
}

QString spazi(int n)
{
    return QString(n, QLatin1Char(' '));
}

// An invalid date gives eight blanks, so the column keeps the width it has with year, month and
// day written without separators.
QString data8(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("yyyyMMdd")) : spazi(8);
}

// An empty or unlisted unit falls back to PCE. The three results are three characters long, so the
// DET segment can append them without padding.
QString unita(const QString &um)
{
    const QString u = um.trimmed().toUpper();
    if (u == QLatin1String("KG"))
        return QStringLiteral("KGM");
    if (u == QLatin1String("LT"))
        return QStringLiteral("LTR");
    return QStringLiteral("PCE");
}

// Pads but does not cut: VA becomes VA and a blank, while a text longer than three stays long. The
// segment writers therefore wrap the result in campo with width 3.
QString config(const QString &qualificatore)
{
    return qualificatore.leftJustified(3, QLatin1Char(' '));
}

// The ini values arrive trimmed, so they are padded again before the comparison with the
// three-character list. An empty qualifier becomes three blanks and is refused; the comparison is
// case-sensitive.
bool qualificatoreValido(const QString &q)
{
    static const QStringList validi = {QStringLiteral("14 "), QStringLiteral("VA "), QStringLiteral("91 "),
                                       QStringLiteral("92 ")};
    return validi.contains(config(q));
}

// Name of the customer's section in the ini file: the two account numbers joined, four places
// each, so 12 and 345 give 00120345.
QString sezioneCliente(int mmcc, int ssss)
{
    return Numero_con_zeri(mmcc, 4) + Numero_con_zeri(ssss, 4);
}

// The file is read again on each call, so a change to the ini file takes effect at the next
// document without a restart.
IniFile leggiIni()
{
    IniFile ini;
    ini.load(
        (QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("CONTROLLI/DOC_EDI.ini"))).toStdString());
    return ini;
}

// Both cliente and daRecord fill this by position, so the order of the fields must match the order
// of their initialiser lists.
struct Destinatario
{
    QString id, qual, nome, indirizzo, luogo, provincia, cap;
};

// Good for one document: righe is appended to and not emptied, so a second componi on the same
// object would carry the first one's segments along. It keeps a reference to the archives, which
// must outlive it.
class Compositore
{
public:
    explicit Compositore(const Archivi_fattura_edi &a) : a(a) {}
    bool componi(QString &testo, QString &nome);

private:
    const Archivi_fattura_edi &a;
    // Finished segments without line ends; componi adds the CR LF when it joins them.
    QStringList righe;
    // componi sets the two customer codes before it calls cliente, which copies them into the
    // default delivery party.
    QString kind, codfatt, qcodfatt;
    int numero = 0, causale = 0;
    QDate data;

    // Returns false so that a check can show its message and leave componi in a single return
    // statement.
    bool errore(const QString &t)
    {
        Mostra_messaggio(t);
        return false;
    }
    Destinatario cliente() const;
    void nad(const Destinatario &d, const QString &numero_ddt, const QDate &data_ddt);
    // Applied to records of the destinations table. The customer's own data are tested separately
    // after the NAI segment.
    bool destinazioneValida(const Destinatario &d) const
    {
        return !d.id.trimmed().isEmpty() && qualificatoreValido(d.qual) && !d.nome.trimmed().isEmpty() &&
               !d.indirizzo.trimmed().isEmpty() && !d.luogo.trimmed().isEmpty() && !d.provincia.trimmed().isEmpty() &&
               !d.cap.trimmed().isEmpty();
    }
    // Reads the record the table stands on, so the caller has to position it first.
    Destinatario daRecord(Tabella &t) const
    {
        return {t.GetTrimString("CODCONS"),    t.GetTrimString("QCODCONS"),   t.GetTrimString("DESTI_CONS"),
                t.GetTrimString("INDIR_CONS"), t.GetTrimString("CAPLO_CONS"), t.GetTrimString("PRO_CONS"),
                t.GetTrimString("CAP_CONS")};
    }
};

Destinatario Compositore::cliente() const
{
    Tabella &c = *a.clienti;
    QString nome = c.GetTrimString("RAG_SOC") + QLatin1Char(' ');
    // Each added name part brings its own blank only when it is filled, so an empty DE_AGG1 leaves
    // no double blank: ALFA, nothing and NORD give ALFA NORD.
    for (const char *f : {"DE_AGG1", "DE_AGG2"})
        nome += (c.GetString(f) + QLatin1Char(' ')).trimmed() + (c.GetTrimString(f).isEmpty() ? "" : " ");
    return {codfatt,
            qcodfatt,
            nome.trimmed(),
            c.GetTrimString("INDIRIZZO"),
            c.GetTrimString("LOCALITA"),
            c.GetTrimString("PROVINCIA"),
            c.GetTrimString("CAP")};
}

// The widths add up to 305 characters: 3 for the tag, 216 up to the three blanks after the
// postcode, 35 and 8 for the transport document and 43 blanks. Without a document its number and
// date stay blank but keep their columns.
void Compositore::nad(const Destinatario &d, const QString &numero_ddt, const QDate &data_ddt)
{
    righe << QStringLiteral("NAD") + campo(d.id, 17) + campo(config(d.qual), 3) + campo(d.nome, 70) +
                 campo(d.indirizzo, 70) + campo(d.luogo, 35) + campo(d.provincia, 9) + campo(d.cap, 9) + spazi(3) +
                 campo(numero_ddt, 35) + (data_ddt.isValid() ? data8(data_ddt) : spazi(8)) + spazi(43);
}

// testo and nome are assigned at the very end, so after a false result the caller must not use
// them.
bool Compositore::componi(QString &testo, QString &nome)
{
    Tabella &f = *a.fatture, &c = *a.clienti, &d = *a.ditta;
    f.Go(a.record_fattura);
    c.Go(a.record_cliente);
    d.GoTop();
    // Number, date and causal are copied because they form the search key of the lines and are
    // compared again on each line to find the end of the document.
    numero = f.GetInteger("NUMERO");
    data = f.GetDate("DATA");
    causale = f.GetInteger("CODCAUSA");
    kind = f.GetTrimString("TIPO_CAUSA").toUpper();
    const bool nota = kind == QLatin1String("N"), differita = kind == QLatin1String("R");
    const int mmcc = f.GetInteger("MMCC"), ssss = f.GetInteger("SSSS");
    const IniFile ini = leggiIni();
    const QString sez = sezioneCliente(mmcc, ssss);
    QString codforn = ini.readString(sez, QStringLiteral("CODFORN")).trimmed();
    QString qcodforn = ini.readString(sez, QStringLiteral("QCODFORN")).trimmed();
    // Code and qualifier change together: without a CODFORN in the ini file the company's VAT
    // number is sent under VA, even if QCODFORN holds something else.
    if (codforn.isEmpty()) {
        codforn = d.GetTrimString("DI_PARTITA");
        qcodforn = QStringLiteral("VA");
    }
    codfatt = ini.readString(sez, QStringLiteral("CODFATT")).trimmed();
    qcodfatt = ini.readString(sez, QStringLiteral("QCODFATT")).trimmed();
    // The same fallback for the customer. Edi_attivo relies on it when it accepts an empty CODFATT
    // or CODFORN.
    if (codfatt.isEmpty()) {
        codfatt = c.GetTrimString("COD_PARTIV");
        qcodfatt = QStringLiteral("VA");
    }

    // A segment of 168 characters. NOTACC and INVOIC are both six long, so the number that follows
    // starts in the same column for either document.
    righe << QStringLiteral("BGM") + campo(ini.readString(QStringLiteral("FATTURA"), QStringLiteral("ID_MITT")), 35) +
                 campo(ini.readString(QStringLiteral("FATTURA"), QStringLiteral("ID_TIPO")), 4) + spazi(14) +
                 campo(ini.readString(sez, QStringLiteral("ID-EDIDEST-1")), 35) +
                 campo(ini.readString(sez, QStringLiteral("ID-EDIDEST-2")), 4) + spazi(14) +
                 (nota ? QStringLiteral("NOTACC") : QStringLiteral("INVOIC")) + campo(QString::number(numero), 35) +
                 data8(data) + spazi(10);
    righe << QStringLiteral("NAS") + campo(codforn, 17) + campo(config(qcodforn), 3) +
                 campo(d.GetTrimString("DI_DENOMIN"), 70) + campo(d.GetTrimString("DI_INDSEDE"), 70) +
                 campo(d.GetTrimString("DI_COMSEDE"), 35) + campo(d.GetTrimString("DI_PROSEDE"), 9) +
                 campo(d.GetTrimString("DI_CAPSEDE"), 9) + spazi(3) + campo(d.GetTrimString("DI_PARTITA"), 35) +
                 spazi(406);
    // The test runs after NAS was appended, which does no harm: a false result discards the whole
    // list. A single blank field among the six is enough to stop.
    for (const char *campo_ditta : {"DI_DENOMIN", "DI_INDSEDE", "DI_COMSEDE", "DI_PROSEDE", "DI_CAPSEDE", "DI_PARTITA"})
        if (d.GetTrimString(campo_ditta).isEmpty())
            return errore(QStringLiteral("ATTENZIONE !\n\nDitta/Fornitore senza le specifiche per il riferimento "
                                         "EDI.\n\n - ragione sociale\n - indirizzo\n - località\n - cap e provincia\n"
                                         " - Partita IVA") +
                          kNonGenerato);
    const Destinatario cli = cliente();
    righe << QStringLiteral("NAI") + campo(codfatt, 17) + campo(config(qcodfatt), 3) + campo(cli.nome, 70) +
                 campo(cli.indirizzo, 70) + campo(cli.luogo, 35) + campo(cli.provincia, 9) + campo(cli.cap, 9) +
                 spazi(3) + campo(c.GetTrimString("COD_PARTIV"), 35) + spazi(70);
    for (const char *campo_cliente : {"RAG_SOC", "INDIRIZZO", "LOCALITA", "PROVINCIA", "CAP", "COD_PARTIV"})
        if (c.GetTrimString(campo_cliente).isEmpty())
            return errore(QStringLiteral("ATTENZIONE !\n\nCliente senza le specifiche per il riferimento EDI.\n\n - "
                                         "ragione sociale\n - indirizzo\n - località\n - cap e provincia\n - Partita "
                                         "IVA") +
                          kNonGenerato);

    // The transport documents of a deferred invoice: number and delivery address.
    std::vector<std::pair<int, QString>> ddt;
    if (differita && a.bolle != nullptr) {
        Tabella &b = *a.bolle;
        b.SetOrder(6);
        // Seek only finds the first transport document of the invoice; the comparison of number
        // and date ends the loop at the first record belonging to another one.
        for (bool ok = b.Seek(Numero_con_spazi(numero, 6) + data.toString(QStringLiteral("yyyyMMdd")));
             ok && !b.Eof() && b.GetInteger("NUMFAT") == numero && b.GetDate("DATAFAT") == data; b.Skip())
            ddt.emplace_back(b.GetInteger("NUMERO"), b.GetTrimString("CONS_INDIR"));
    }
    if (differita && a.variazione && ddt.empty())
        return errore(QStringLiteral("ATTENZIONE !\n\nDDT associati alla Fattura DIfferita inesistenti.") +
                      kNonGenerato);

    // Instalments and the VAT summary: the totals record, or derived from
    // the stored document when the causal wrote none.
    Totali_fattura_salvata tot;
    // The record is set before the call and again after it, because the reader is handed the same
    // table and the lines further down read whatever record is current.
    f.Go(a.record_fattura);
    const bool totali =
        Leggi_totali_fattura({a.fatture, a.fatmov, nullptr, a.totfat, a.condpag, a.tab_iva, a.tab_agg}, tot);
    f.Go(a.record_fattura);

    // Reference of a credit note.
    QString rif_numero;
    QDate rif_data;
    // The credit note needs number and date of the invoice it refers to. If that invoice is not
    // found, rif_data stays invalid and the first article line stops the file at RFN.
    if (nota) {
        rif_numero = f.GetTrimString("NUMRIFFAT").trimmed(); // a number field: blanks on the left
        QString d_rif;
        if (f.GetInteger("NUMRIFFAT") > 0 &&
            Trova_fattura_cliente(f.GetInteger("NUMRIFFAT"), mmcc, ssss, d_rif, a.fatture) > 0)
            rif_data = QDate::fromString(d_rif.left(10), QStringLiteral("dd.MM.yyyy"));
        // The search above ran on the same table, so the document's own record has to be made
        // current again before its discounts are read.
        f.Go(a.record_fattura);
    }

    const double hs1 = f.GetDouble("SCONTO1"), hs2 = f.GetDouble("SCONTO2"), hsp = f.GetDouble("SCONTOPAG");
    // Counts the DET segments, and while it is 0 marks the part before the first article. That
    // state decides between FTX and FTL texts, allows the PAT segments and triggers the check for
    // a transport document.
    int det = 0;
    bool nad_fatto = false;
    int rif_ddt = 0;
    QDate rif_ddt_data;
    // True from the row that names a transport document until the next article line has written
    // its NAD.
    bool rif_aperto = false;
    Tabella &m = *a.fatmov;
    m.SetOrder(1);
    for (bool ok = m.Seek(Numero_con_spazi(numero, 6) + data.toString(QStringLiteral("yyyyMMdd")) +
                          Numero_con_spazi(causale, 3));
         ok && !m.Eof() && m.GetInteger("NUMERO") == numero && m.GetDate("DATA") == data &&
         m.GetInteger("CODCAUSA") == causale;
         m.Skip()) {
        const QString art = m.GetTrimString("ARTICOLO");
        const QString desc = m.GetTrimString("DESC");
        if (Codice_riga_speciale(art) == QLatin1String(".3")) {
            const QString su = desc.toUpper();
            // In a text that starts with DDT N. 152 del, followed by a date, the first mark is at
            // 0 and DEL at 11. The number is then the four characters from 6, trimmed to 152, and
            // the date the ten characters from 15.
            const qsizetype i = su.indexOf(QLatin1String("DDT N.")), j = su.indexOf(QLatin1String("DEL"));
            if (differita && !ddt.empty() && i >= 0 && j > i) {
                rif_ddt = su.mid(i + 6, j - 1 - (i + 6)).trimmed().toInt();
                rif_ddt_data = QDate::fromString(desc.mid(j + 4, 10), QStringLiteral("dd.MM.yyyy"));
                rif_aperto = true;
            }
            // Both heads are six characters long, so the 350 characters of text start in the same
            // column. An empty description writes no segment.
            if (!desc.isEmpty())
                righe << (det == 0 ? QStringLiteral("FTX") + spazi(3) : QStringLiteral("FTLZZZ")) + campo(desc, 350);
            continue;
        }
        if (art.isEmpty())
            continue;
        // Tested before the first article only. Later articles of the same transport document find
        // rif_aperto already false, which is normal once its NAD is written.
        if (differita && !rif_aperto && det == 0)
            return errore(QStringLiteral("ATTENZIONE !\n\nAnomalia nello sviluppo della fattura EDI.\n\nRiportando il "
                                         "primo articolo non esiste il riferimento al DDT.\n\nPer le Fatture "
                                         "Differite è obbligatorio fare riferimento al DDT.") +
                          kNonGenerato);
        if (det == 0 && (totali || a.totali_salvataggio)) {
            // The save's instalments by position, else the stored ones.
            Totali_fattura_salvata::Rata rate_pat[8];
            for (int r = 0; r < 8; ++r) {
                rate_pat[r] = tot.rate[r];
                // When the save hands over its totals, all eight positions are replaced, even
                // those without an amount, so stored and new instalments are not mixed.
                if (const Totali_fattura *ts = a.totali_salvataggio)
                    rate_pat[r] = {.tipo = 0,
                                   .scadenza = QDate::fromString(ts->scadenze[r], QStringLiteral("dd.MM.yyyy")),
                                   .importo = ts->rate[r]};
            }
            // "21 " when the payment terms have more than one instalment.
            int rate = 0;
            QString descrizione;
            // PAGAMENTO is used as a record number in the payment terms, hence the range test
            // against RecCount before Go. Out of range, the description stays empty and the
            // qualifier is 10E.
            if (a.condpag != nullptr && f.GetInteger("PAGAMENTO") > 0 &&
                uint32_t(f.GetInteger("PAGAMENTO")) <= a.condpag->RecCount()) {
                a.condpag->Go(uint32_t(f.GetInteger("PAGAMENTO")));
                descrizione = a.condpag->GetTrimString("PAGAMENTO");
                rate = Conta_rate_effetti(*a.condpag, true);
            }
            for (int n = 1; n <= 5; ++n) {
                const double imp = rate_pat[n - 1].importo;
                const QDate scad = rate_pat[n - 1].scadenza;
                // A position without amount or date is passed over and the later ones are still
                // written. Negative amounts are kept, since only zero is excluded.
                if (imp != 0 && scad.isValid())
                    righe << QStringLiteral("PAT") + (rate > 1 ? QStringLiteral("21 ") : QStringLiteral("10E")) +
                                 data8(scad) + QStringLiteral("66 ") + spazi(9) + Importo_edi(imp) + spazi(10) +
                                 campo(descrizione, 35) + spazi(111);
            }
        }
        // DET, DES, RFN, TAX, ALD.
        const QString um = m.GetTrimString("UM").toUpper();
        const double qta = m.GetDouble("QTA"), prezzo = m.GetDouble("PREZZO");
        const double s1 = m.GetDouble("SCONTO1"), s2 = m.GetDouble("SCONTO2"), sl = m.GetDouble("SCONTOLIST");
        // These lines keep their quantity and prices in DET but carry a line amount of zero.
        const bool senza_valore = um == QLatin1String("SM") || um == QLatin1String("OM") || um == QLatin1String("IM") ||
                                  m.GetTrimString("GARANZIA").toUpper() == QLatin1String("S");
        QString barre;
        // The key is upper case and blank-filled to twenty characters. Without the table or the
        // article the bar code stays empty, and DET then writes three blanks in place of EN.
        if (a.articoli != nullptr && a.articoli->Seek(art.toUpper().leftJustified(20, QLatin1Char(' '))))
            barre = a.articoli->GetTrimString("CODICEBAR");
        const QString u = unita(um);
        // The unit net as the posting values it: one unit less the line's discounts.
        const double netto = Importo_riga(
            {.modo = 1, .articolo = art, .quantita = 1, .prezzo = prezzo, .sconto1 = s1, .sconto2 = s2, .sconto3 = sl});
        // The increment here ends the part before the first article, so the tests on det equal to
        // 0 must stay above this statement.
        righe << QStringLiteral("DET") + Numero_con_zeri(++det, 6) + spazi(9) + campo(barre, 35) +
                     (barre.isEmpty() ? spazi(3) : QStringLiteral("EN ")) + spazi(35) + campo(art, 35) + spazi(35) +
                     (nota ? QStringLiteral("L02") : QStringLiteral("L01")) + Importo_edi(qta) + u + Importo_edi(qta) +
                     u + spazi(19) + Importo_edi(netto) + QStringLiteral("AAA") + u + Importo_edi(prezzo) +
                     QStringLiteral("AAB") + u + Importo_edi(senza_valore ? 0 : m.GetDouble("IMPORTO")) + spazi(22);
        righe << QStringLiteral("DES") + campo(desc, 175);
        if (nota) {
            if (rif_numero.isEmpty() || !rif_data.isValid())
                return errore(QStringLiteral("ATTENZIONE !\n\nRiferimento Fattura non specificato o Fattura "
                                             "inesistente.") +
                              kNonGenerato);
            righe << QStringLiteral("RFN") + QStringLiteral("IV ") + campo(rif_numero, 35) + data8(rif_data);
        }
        const QString iva = m.GetTrimString("IVA").toUpper();
        double aliquota = 0;
        QString xedi;
        if (a.tab_iva->Seek(iva.leftJustified(4, QLatin1Char(' ')))) {
            aliquota = a.tab_iva->GetDouble("ALIQUOTA");
            xedi = a.tab_iva->GetTrimString("XEDI");
        }
        // An unknown VAT code and a known one without an EDI code end up here alike, because xedi
        // is empty in both cases.
        if (xedi.isEmpty())
            return errore(QStringLiteral("ATTENZIONE !\n\nCodice IVA \"") + iva +
                          QStringLiteral("\" senza la specifica del riferimento EDI.") + kNonGenerato);
        righe << QStringLiteral("TAX") + QStringLiteral("VAT") + spazi(35) + campo(xedi, 3) +
                     (aliquota == 0 ? spazi(7) : Aliquota_edi(aliquota)) + spazi(16);
        // Line discounts chained on quantity x price; the rounding rest goes
        // to the last discount applied.
        double base = qta * prezzo;
        std::vector<std::pair<double, double>> sconti; // amount, per cent
        // Each discount works on what the previous one left: 10 pieces at 5 with 10 and 5 per cent
        // give 5 on 50, then 2.25 on 45, leaving 42.75.
        for (double p : {s1, s2, sl})
            if (p > 0) {
                sconti.emplace_back(Arrotonda(3, base * p / 100), p);
                base = Arrotonda(4, base - base * p / 100);
            }
        if (!sconti.empty()) {
            const double resto = Arrotonda(2, m.GetDouble("IMPORTO") - base);
            if (resto != 0)
                sconti.back().first = Arrotonda(3, sconti.back().first + resto);
        }
        for (const auto &[importo, p] : sconti)
            righe << QStringLiteral("ALD") + QStringLiteral("A  ") + spazi(44) + Importo_edi(importo) +
                         Aliquota_edi(p) + spazi(3);
        // The delivery point.
        if (!differita && !nad_fatto && a.clidesti != nullptr && a.record_destinazione > 0) {
            a.clidesti->Go(a.record_destinazione);
            const Destinatario dest = daRecord(*a.clidesti);
            if (!destinazioneValida(dest))
                return errore(QStringLiteral("ATTENZIONE !\n\nDestinatario documento senza le specifiche per il "
                                             "riferimento EDI.\n\n - ragione sociale\n - indirizzo\n - località\n - "
                                             "cap e provincia\n - riferimento EDI\n - tipo riferimento EDI") +
                              kNonGenerato);
            nad(dest, {}, {});
            nad_fatto = true;
        }
        // Runs on the first article after a reference row, so there is one NAD for each such row
        // and not for each article.
        if (differita && rif_aperto) {
            const QString n_ddt = QString::number(rif_ddt);
            QString indirizzo;
            bool trovato = false;
            for (const auto &[n, ind] : ddt)
                if (n == rif_ddt) {
                    trovato = true;
                    indirizzo = ind;
                }
            if (!trovato)
                return errore(QStringLiteral("ATTENZIONE !\n\nLa Fattura fa riferimento ad un DDT n° ") + n_ddt +
                              QStringLiteral(" non associato o inesistente.\n\nIl documento EDI non verrà generato."));
            // A transport document without an address of its own was delivered to the customer,
            // whose data stand in.
            Destinatario dest = cli;
            if (!indirizzo.isEmpty()) {
                bool ok_dest = false;
                Tabella *cd = a.clidesti;
                if (cd != nullptr) {
                    // Looks through the customer's destinations for one whose address equals that
                    // of the transport document, ignoring case; the first match wins.
                    cd->SetOrder(1);
                    for (bool s = cd->Seek(Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4));
                         s && !cd->Eof() && cd->GetInteger("MMCC") == mmcc && cd->GetInteger("SSSS") == ssss;
                         cd->Skip())
                        if (cd->GetTrimString("INDIR_CONS").compare(indirizzo, Qt::CaseInsensitive) == 0) {
                            dest = daRecord(*cd);
                            ok_dest = true;
                            break;
                        }
                }
                if (!ok_dest)
                    return errore(QStringLiteral("ATTENZIONE !\n\nDestinatario DDT n° ") + n_ddt +
                                  QStringLiteral(" inesistente in tabella.") + kNonGenerato);
                if (!destinazioneValida(dest))
                    return errore(QStringLiteral("ATTENZIONE !\n\nDestinatario DDT n° ") + n_ddt +
                                  QStringLiteral(" senza le specifiche per il riferimento EDI.\n\n - ragione "
                                                 "sociale\n - indirizzo\n - località\n - cap e provincia\n - "
                                                 "riferimento EDI\n - tipo riferimento EDI") +
                                  kNonGenerato);
            }
            nad(dest, n_ddt, rif_ddt_data);
            // Closes the reference, so the next articles get no further NAD until another row
            // names a transport document.
            rif_aperto = false;
        }
    }

    // Document discounts chained on the goods total.
    double base = f.GetDouble("TMER");
    // On goods of 1000 with 10 and 5 per cent this writes 100, then 45 on the remaining 900.
    for (double p : {hs1, hs2, hsp})
        if (p > 0) {
            righe << QStringLiteral("ALT") + QStringLiteral("A  ") + spazi(44) +
                         Importo_edi(Arrotonda(3, base * p / 100)) + Aliquota_edi(p);
            base = Arrotonda(4, base - base * p / 100);
        }
    // The VAT summary.
    for (int n = 1; n <= 6 && totali; ++n) {
        const Totali_fattura_salvata::Slot &slot = tot.iva[n - 1];
        const QString cod = slot.codice.toUpper();
        // Slots without a code are unused and skipped; the loop goes on, so a gap does not hide
        // the slots after it.
        if (cod.isEmpty())
            continue;
        double aliquota = 0;
        QString xedi, descrizione;
        if (a.tab_iva->Seek(cod.leftJustified(4, QLatin1Char(' ')))) {
            aliquota = a.tab_iva->GetDouble("ALIQUOTA");
            xedi = a.tab_iva->GetTrimString("XEDI");
            descrizione =
                aliquota > 0 ? Arrotonda_testo(2, aliquota) + QLatin1Char('%') : a.tab_iva->GetTrimString("ESENZIONE");
        }
        if (xedi.isEmpty())
            return errore(QStringLiteral("ATTENZIONE !\n\nCodice IVA \"") + cod +
                          QStringLiteral("\" senza la specifica del riferimento EDI.") + kNonGenerato);
        righe << QStringLiteral("IVA") + QStringLiteral("VAT") + campo(descrizione, 35) + campo(xedi, 3) +
                     (aliquota == 0 ? spazi(7) : Aliquota_edi(aliquota)) + Importo_edi(slot.imponibile) +
                     Importo_edi(slot.iva);
    }
    righe << QStringLiteral("TMA") + Importo_edi(f.GetDouble("TGEN")) + Importo_edi(f.GetDouble("TIVA")) +
                 Importo_edi(f.GetDouble("TIMP")) + Importo_edi(f.GetDouble("TMER")) + spazi(166);

    // join puts CR LF between the segments only, so the last one gets its own here.
    testo = righe.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    nome = (nota ? QStringLiteral("NC_") : QStringLiteral("FT_")) + QString::number(data.year()) + QLatin1Char('_') +
           Numero_con_zeri(f.GetInteger("CONTADOC"), 2) + QLatin1Char('_') + Numero_con_zeri(numero, 6) +
           QStringLiteral(".txt");
    return true;
}

} // namespace

bool Edi_attivo(int mmcc, int ssss)
{
    const IniFile ini = leggiIni();
    const QString fattura = QStringLiteral("FATTURA"), sez = sezioneCliente(mmcc, ssss);
    if (ini.readInteger(fattura, QStringLiteral("ATTIVA")) != 1 || ini.readInteger(sez, QStringLiteral("ATTIVO")) != 1)
        return false;
    // The identifiers the form checks when the customer is chosen (it told
    // the user then): any of them missing or of an unknown type, no file.
    auto chiave = [&](const QString &sezione, const char *nome) {
        return ini.readString(sezione, QString::fromLatin1(nome)).trimmed();
    };
    const QString tipi_bgm = QStringLiteral("|ZZ|VA|EN");
    // An empty code passes because componi replaces it with a VAT number; a code that is present
    // needs a known qualifier.
    auto parte = [&](const char *codice, const char *tipo) {
        return chiave(sez, codice).isEmpty() || qualificatoreValido(chiave(sez, tipo));
    };
    return parte("CODFATT", "QCODFATT") && parte("CODFORN", "QCODFORN") && !chiave(sez, "ID-EDIDEST-1").isEmpty() &&
           Codice_in_elenco(chiave(sez, "ID-EDIDEST-2"), tipi_bgm, true) && !chiave(fattura, "ID_MITT").isEmpty() &&
           Codice_in_elenco(chiave(fattura, "ID_TIPO"), tipi_bgm, true);
}

// An empty array means failure. It cannot be confused with a composed document, as that ends at
// least with the TMA segment.
QByteArray Componi_file_edi(const Archivi_fattura_edi &a, QString &nome)
{
    Compositore c(a);
    QString testo;
    if (!c.componi(testo, nome))
        return {};
    return Testo_ansi_edi(testo);
}

QString Genera_file_edi_fattura(const Archivi_fattura_edi &a)
{
    QString nome;
    const QByteArray dati = Componi_file_edi(a, nome);
    if (dati.isEmpty())
        return {};
    const QString cartella =
        QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("DOCUMENTI_EDI/FATTURE"));
    const QString file = QDir(cartella).filePath(nome);
    // QSaveFile writes to a temporary file and replaces the target on commit, so a failed write
    // leaves an earlier file of the same name as it was.
    QSaveFile out(file);
    // The conditions run from left to right: the folder has to exist before open, and commit is
    // reached only after all bytes were accepted.
    if (!QDir().mkpath(cartella) || !out.open(QIODevice::WriteOnly) || out.write(dati) != dati.size() ||
        !out.commit()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nFile EDI ") + nome + QStringLiteral(" non generato."));
        return {};
    }
    return file;
}

} // namespace vorn
