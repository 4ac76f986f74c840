/*
 * Decides whether an article, a chassis or an order reference can be used on a document row,
 * reading the tables afresh and telling the user why not. Controllo_disponibilita weighs the
 * quantity against stock, less what Quantita_in_campagna finds for the day, and also fills in
 * packs and weight. Controllo_telaio_selezionabile checks VAT regime and stock of a single
 * chassis, while Controllo_riferimento_ordine looks up the order row a reference points to. The
 * checks move the current record of the tables they are given, and their messages can be switched
 * off without changing the result.
 */
#include "lib/registrazioni/base/disponibilita.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/controlli.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/importi.h"
#include "lib/documenti/giacenze.h"
#include "lib/interfaccia/messaggi.h"

#include <QDate>

#include <cmath>

namespace vorn {

namespace {

QString qta(double x)
{
    return Formatta_picture(Arrotonda(3, x),
                            {.picture = QStringLiteral("@ZE 999.999.999,999"), .decimali = 3, .strip = true});
}

// An empty result stands for a date that is not valid; the callers test for it before searching.
QString aaaammgg(const QString &data)
{
    return Controllo_data(data.trimmed(), false, true) ? Data_in_aaaammgg(data.trimmed()) : QString();
}

} // namespace

// Sums QTA over the article's periods that contain the day. For 20250615, a period from 20250601
// to 20250630 counts, and one starting on 20250701 does not. The result is 0 for an empty article,
// an invalid date or a table that is not open. With rileggi off the table must already be on order
// 2, because the search key is built for it.
void Quantita_in_campagna(QString articolo, const QString &data, double &quantita, Tabella *campadet, bool rileggi)
{
    quantita = 0;
    articolo = articolo.trimmed().toUpper();
    const QString giorno = aaaammgg(data);
    if (articolo.isEmpty() || giorno.isEmpty() || !campadet || !campadet->IsOpen())
        return;
    Tabella &t = *campadet;
    if (rileggi) {
        t.Refresh();
        t.SetOrder(2);
    }
    // The soft seek stops at the first key not below article plus day, so periods already over are
    // passed without reading them. It is switched off at once so that later seeks on this table
    // are exact again.
    t.SetSoftSeek(true);
    t.Seek(articolo.leftJustified(20, QLatin1Char(' '), true) + giorno);
    t.SetSoftSeek(false);
    // An invalid date becomes an empty string, which sorts below every day: a period without
    // DATAINI counts as already begun.
    auto chiave = [](const QDate &d) { return d.isValid() ? d.toString(QStringLiteral("yyyyMMdd")) : QString(); };
    for (; !t.Eof() && t.GetTrimString("ARTICOLO").toUpper() == articolo; t.Skip(1)) {
        const QString fine = chiave(t.GetDate("DATAFIN"));
        if (fine < giorno)
            break;
        if (chiave(t.GetDate("DATAINI")) <= giorno)
            quantita = Arrotonda(3, quantita + t.GetDouble("QTA"));
    }
}

// False means either that the quantity is not available or, with p.rigido, that a notice was
// raised. The first case returns early, with p.confezioni at 0 and p.peso not yet written.
bool Controllo_disponibilita(Tabella &articoli, Tabella &tab_mag, Parametri_disponibilita &p)
{
    const QString segno = p.segno.trimmed();
    const double quantita = p.quantita;
    tab_mag.Refresh();
    tab_mag.GoTop();
    const QString chekgiacen = tab_mag.GetTrimString("CHEKGIACEN").toUpper();
    const bool avvisi_spenti = tab_mag.GetInteger("CAR_DESC") == 1;
    const bool confezioni_intere = tab_mag.GetTrimString("TIPOVORN").toUpper() == u"S";

    articoli.Refresh();
    articoli.Go(p.record_articolo);
    const QString codice = articoli.GetTrimString("CODICE");
    const QString testa = QStringLiteral("ATTENZIONE !\n\nArticolo : ") + codice + QStringLiteral(" - ") +
                          articoli.GetTrimString("DESC") + QStringLiteral("\n\n");
    const double G = articoli.GetDouble("GIACENZA"), I = articoli.GetDouble("IMPE_PROD"),
                 M = articoli.GetDouble("SCORTA_MIN"), W = articoli.GetDouble("PESOLORDO");
    const int N = articoli.GetInteger("PEZZIXCONF");
    p.confezioni = 0;
    double D = 0, K = 0;
    bool deposito_noto = false, avviso = false;

    // With a depot outside 1 to 32, or no depot table, the checks below fall back on the article's
    // overall GIACENZA.
    if (p.deposito >= 1 && p.deposito <= 32 && p.depositi) {
        D = Quantita_deposito(QStringLiteral("A"), codice, p.deposito, *p.depositi, true);
        deposito_noto = true;
    }
    if (p.campadet)
        Quantita_in_campagna(codice, p.data, K, p.campadet, true);

    const bool scarica = Effetto_segno(segno, quantita) < 0;
    if (scarica) {
        if ((chekgiacen.contains(QLatin1Char('S')) || chekgiacen.contains(QLatin1Char('A'))) && p.controllo) {
            const double Q = std::abs(quantita);
            QString corpo;
            // Each stock is tried alone first and then less K, so the campaign line appears only
            // when the campaign makes the difference. With D = 10, K = 4 and Q = 8, 8 is not above
            // 10 but is above 6, so both lines are shown. A depot that has enough still leaves the
            // overall stock to be checked.
            if (deposito_noto && Q > D)
                corpo = QStringLiteral("Giacenza Deposito : ") + qta(D) + QStringLiteral("\n\n");
            else if (deposito_noto && Q > D - K)
                corpo = QStringLiteral("Giacenza Deposito : ") + qta(D) + QStringLiteral("\n\nQtà in Campagna : ") +
                        qta(K) + QStringLiteral("\n\n");
            else if (Q > G)
                corpo = QStringLiteral("Giacenza : ") + qta(G) + QStringLiteral("\n\n");
            else if (Q > G - K)
                corpo = QStringLiteral("Giacenza : ") + qta(G) + QStringLiteral("\n\nQtà in Campagna : ") + qta(K) +
                        QStringLiteral("\n\n");
            if (!corpo.isEmpty()) {
                if (p.messaggi)
                    Mostra_messaggio(testa + corpo + QStringLiteral("Qtà non disponibile."));
                return false;
            }
        }
        if (!avvisi_spenti) {
            const double base = deposito_noto ? D : G;
            // This threshold is stricter than the one above, as it also takes off minimum stock
            // and commitments. With base 10, M = 2, I = 3 and K = 1 it is 4, so a quantity of 5
            // raises the notice although the stock covers it.
            if (quantita > base - M - I - K) {
                QString t = testa +
                            (deposito_noto ? QStringLiteral("Giacenza Deposito : ") : QStringLiteral("Giacenza : ")) +
                            qta(base) + QStringLiteral("\n");
                if (M != 0)
                    t += QStringLiteral("Scorta Minima : ") + qta(M) + QStringLiteral("\n");
                if (I != 0)
                    t += QStringLiteral("Impegnato schede : ") + qta(I) + QStringLiteral("\n");
                if (K != 0)
                    t += QStringLiteral("Qtà in Campagna : ") + qta(K) + QStringLiteral("\n");
                t += QStringLiteral("\n") + (deposito_noto ? QStringLiteral("Controllare la Giacenza del Deposito.")
                                                           : QStringLiteral("Controllare la Giacenza."));
                if (p.messaggi)
                    Mostra_messaggio(t);
                // Recorded even with messages off, because p.rigido turns it into a refusal at the
                // end.
                avviso = true;
            }
        }
    }

    if ((segno == u"-" || segno.isEmpty()) && quantita > 0) {
        if (N > 0) {
            const double P = quantita / N;
            const double intero = std::floor(P);
            const QString tipo = p.tipo_documento.trimmed().toUpper();
            // Exactly one kind letter: an empty or longer kind counts no packs.
            if (intero < 1000000 && tipo.size() == 1 && QStringLiteral("ABOP").contains(tipo)) {
                // Rounds up to whole packs: 30 pieces in packs of 12 give P = 2.5 and 3 packs,
                // while 24 give exactly 2. Adding 0.9999 rather than 1 keeps an exact multiple
                // from gaining a pack.
                p.confezioni = std::floor(P + 0.9999);
                // For 30 pieces in packs of 12 the message proposes the multiples on either side,
                // 24 and 36.
                if (confezioni_intere && P != intero) {
                    if (p.messaggi && p.messaggi_confezioni)
                        Mostra_messaggio(testa + QStringLiteral("Qtà errata. DIGITARE : ") +
                                         QString::number(int64_t(N * intero)) + QStringLiteral(" - ") +
                                         QString::number(int64_t(N * (intero + 1))));
                    avviso = true;
                }
            }
        }
        // This message does not set avviso, so a quantity below one pack is not refused by
        // p.rigido on this ground.
        if (p.quantita_minima && N > 0 && quantita < N && p.messaggi)
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nQtà minima da selezionare : ") + QString::number(N));
        // Cleared only here, so the whole-pack check above runs even when the caller does not want
        // the count.
        if (!p.tieni_confezioni)
            p.confezioni = 0;
    }

    const double lordo = quantita * W;
    // A weight that is not positive, or reaches 9999999999, is returned as 0.
    p.peso = W > 0 && lordo < 9999999999.0 && quantita > 0 ? lordo : 0;
    return !(p.rigido && avviso);
}

bool Controllo_telaio_selezionabile(Tabella &mezzitel, Tabella &tab_iva, const Parametri_telaio_selezionabile &p)
{
    const bool documento_margine = p.documento_margine;
    const QString segno = p.segno.trimmed();
    mezzitel.Refresh();
    mezzitel.Go(p.record_telaio);
    const int giacenza = mezzitel.GetInteger("GIACENZA");
    // Only the order commitment can be ignored; one from a contract still blocks the unload.
    const double impegnato = p.ignora_impegno_ordine ? 0 : mezzitel.GetDouble("IMPEGNATO");
    const double contratto = mezzitel.GetDouble("IMPECONTR");
    const bool usato = mezzitel.GetInteger("USATO") == 1;
    QString codice = mezzitel.GetTrimString("ALIQUOTA").toUpper();
    // A chassis without its own code takes the default one, and the regime test below then works
    // on that.
    if (codice.isEmpty())
        codice = p.iva_predefinita.trimmed().toUpper();
    const double aliquota = Aliquota_iva(tab_iva, codice);

    // A margin document takes only a used chassis whose code has no positive rate. Any other
    // document refuses just the margin code, used or not.
    const bool iva_ok =
        documento_margine ? usato && !codice.isEmpty() && aliquota <= 0 : codice != p.iva_margine.trimmed().toUpper();
    bool giacenza_ok = true;
    QString motivo;
    // A chassis is a single piece: it can leave only with a stock of exactly 1 and enter only with
    // 0. With any other sign the stock is not looked at.
    if (segno == u"-") {
        if (giacenza != 1)
            motivo = QStringLiteral("- non è in giacenza");
        else if (impegnato != 0)
            motivo = QStringLiteral("- è già impegnato da Ordine");
        else if (contratto != 0)
            motivo = QStringLiteral("- è già impegnato da Contratto");
        giacenza_ok = motivo.isEmpty();
    } else if (segno == u"+") {
        if (giacenza != 0)
            motivo = QStringLiteral("- è già in giacenza");
        giacenza_ok = motivo.isEmpty();
    }
    if (iva_ok && giacenza_ok)
        return true;
    // A stock reason takes precedence. If there is none, the VAT test must have failed, since
    // passing both has already returned.
    if (motivo.isEmpty())
        motivo = documento_margine
                     ? (!usato ? QStringLiteral("- non è classificato come USATO")
                               : QStringLiteral("- è soggetto ad aliquota su un Documento a Regime del "
                                                "Margine"))
                     : QStringLiteral("- è soggetto a Regime del Margine su un Documento soggetto ad IVA");
    if (p.messaggi)
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nIl Telaio non può essere selezionato per uno dei seguenti "
                                        "motivi :\n\n") +
                         motivo);
    return false;
}

// Returns the record number of the order row and leaves it current. 0 comes silently when the
// reference is incomplete or the row code is ".3", and with a message when the row is not found.
uint32_t Controllo_riferimento_ordine(Tabella &ordmovc, const Parametri_riferimento_ordine &r)
{
    const int numero = r.numero, dettaglio = r.dettaglio;
    const QString &data = r.data;
    const QString tipo = r.tipo.trimmed().toUpper();
    const QString articolo = r.articolo.trimmed().toUpper();
    const QString giorno = aaaammgg(data);
    if (numero <= 0 || giorno.isEmpty() || tipo.isEmpty() || articolo.isEmpty() ||
        Codice_riga_speciale(articolo) == u".3")
        return 0;
    ordmovc.Refresh();
    ordmovc.SetOrder(2);
    const QString chiave = tipo.left(1) + articolo.leftJustified(20, QLatin1Char(' '), true) +
                           Numero_con_spazi(numero, 6) + giorno + Numero_con_spazi(dettaglio, 4);
    // The key holds only the first letter of the type and at most 20 characters of the article, so
    // the full values are compared again on the record found.
    if (ordmovc.Seek(chiave) && ordmovc.GetTrimString("TIPO").toUpper() == tipo &&
        ordmovc.GetTrimString("ARTICOLO").toUpper() == articolo && ordmovc.GetInteger("NUMERO") == numero &&
        ordmovc.GetDate("DATA").toString(QStringLiteral("yyyyMMdd")) == giorno &&
        ordmovc.GetInteger("DETTAGLIO") == dettaglio)
        return ordmovc.RecNo();
    if (r.messaggi)
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nOrdine n° ") + QString::number(numero) +
                         QStringLiteral(" del ") + data.trimmed() + QStringLiteral("\n") +
                         QStringLiteral("Dettaglio n° ") + QString::number(dettaglio) + QStringLiteral("\n\n") +
                         QStringLiteral("Tipo : ") + tipo + QStringLiteral("\n") + QStringLiteral("Articolo : ") +
                         articolo + QStringLiteral("\n\n") +
                         QStringLiteral("Il riferimento al Dettaglio, Tipo e Articolo non è più presente "
                                        "nell'Ordine Cliente."));
    return 0;
}

} // namespace vorn
