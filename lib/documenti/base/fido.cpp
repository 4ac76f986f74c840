/*
 * Works out what a customer owes and holds it against the credit limit on the customer's record.
 * The amount comes from the invoice headers of five years, the FATEST register, the CLSTOFAT
 * turnover, or the accounting balance with its overdue items. The table runs seek the account and
 * stop at the first record of another one, so they depend on an index that begins with the
 * account. The check then informs when a customer is chosen, or asks when a document is confirmed,
 * and hands the label text and the refusal back to the caller.
 */
#include "lib/documenti/base/fido.h"

#include "lib/anagrafiche/saldi_conti.h"
#include "lib/archivi/archivi.h"
#include "lib/controlli/controlli.h"
#include "lib/controlli/conversioni.h"
#include "lib/controlli/orologio.h"
#include "lib/documenti/base/scadenze_insolute.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/conti.h"

#include <QDate>

#include <cmath>
#include <memory>

namespace vorn {

namespace {

bool notaCreditoEstratto(const QString &tipo)
{
    const QString t = tipo.trimmed().toUpper();
    return t == u"N" || t == u"Z";
}

} // namespace

// The sign applies to the total and the down payment, while the collection is added with the sign
// it was recorded with. An invoice of 1000 with 200 down and 300 collected gives incasso 500 and
// saldo 500. If the 300 are dated after the statement, incasso is 200, saldo 800, ascadere 300 and
// saldotot 500 again.
Importi_estratto Importi_estratto_conto(const QString &tipo_causa, double tgen, double incasso, double acconto,
                                        const QDate &data_incasso, const QDate &data_elaborazione)
{
    const double s = notaCreditoEstratto(tipo_causa) ? -1 : 1;
    const bool a_scadere = data_incasso.isValid() && data_elaborazione.isValid() && data_incasso > data_elaborazione;
    const double fatto = a_scadere ? 0 : incasso;
    Importi_estratto i;
    i.tgen = Arrotonda(2, s * tgen);
    i.incasso = Arrotonda(2, fatto + s * acconto);
    i.saldo = Arrotonda(2, i.tgen - i.incasso);
    i.ascadere = a_scadere ? Arrotonda(2, incasso) : 0;
    i.datapa = a_scadere ? data_incasso : QDate();
    i.saldotot = Arrotonda(2, i.saldo - i.ascadere);
    // Absolute values let one test serve invoices and credit notes: a credit note of 100 with a
    // collection of -100 compares 100 with 100 and is closed. A collection still to come counts as
    // 0 here, so it does not close its document.
    i.aperto = Arrotonda(2, std::fabs(tgen - acconto)) > Arrotonda(2, std::fabs(fatto));
    return i;
}

namespace {

QString importoFido(double v, const char *picture = "@ZE 999.999.999.999,99")
{
    return Formatta_picture(Arrotonda(2, v), {.picture = QString::fromLatin1(picture), .decimali = 2});
}

// Compares as is, unlike notaCreditoEstratto: callers must pass trimmed upper case.
bool notaCredito(const QString &tipo)
{
    return tipo == u"N" || tipo == u"Z";
}

// Balance of one FATTURE table on its account order from the seek on.
bool sommaFatture(Tabella &t, int mmcc, int ssss, Operazione_lunga &op, double &saldo)
{
    // For an account without records the soft seek lands on a later key, and the loop ends at
    // once. saldo is added to, not reset, so that one variable can run through several years.
    t.SetSoftSeek(true);
    t.Seek(Chiave_conto(mmcc, ssss));
    t.SetSoftSeek(false);
    for (; !t.Eof() && t.GetInteger("MMCC") == mmcc && t.GetInteger("SSSS") == ssss; t.Skip(1)) {
        if (op.abbandonato())
            return false;
        const double tgen = t.GetDouble("TGEN"), inc = t.GetDouble("INCASSO"), acc = t.GetDouble("ACCONTO");
        // Same signs as Importi_estratto_conto, without its date rule: an invoice of 1000 with 300
        // collected and 200 down adds 500, a credit note of 100 with a collection of -100 adds 0.
        saldo = Arrotonda(2, notaCredito(t.GetTrimString("TIPO_CAUSA").toUpper()) ? saldo - (tgen + inc - acc)
                                                                                  : saldo + (tgen - inc - acc));
    }
    return true;
}

// The progress texts of both balance runs; the bar's own texts come back
// when the object goes.
void mostraCalcoloSaldo(Stato_barra &barra)
{
    barra.mostra(QStringLiteral(" Calcolo Saldo Cliente"), QStringLiteral(" Elaborazione in corso ..."),
                 QStringLiteral(" Calcolo Saldo Cliente. Elaborazione in corso ..."));
}

} // namespace

// Zero means a settled account, but also wrong arguments, tables that do not open or a run the
// user broke off.
double Saldo_cliente_fatture(int mmcc, int ssss, int anno, Avanzamento *avanzamento)
{
    if (mmcc < 1 || ssss < 1 || anno < 2006)
        return 0;
    Stato_barra barra(avanzamento);
    Operazione_lunga op(avanzamento, QStringLiteral(" Saldo Cliente "));
    mostraCalcoloSaldo(barra);
    std::unique_ptr<Tabella> fatture, areedit;
    if (!Crea_tabella_dinamica(fatture, QStringLiteral("FATTURE")) ||
        !Crea_tabella_dinamica(areedit, QStringLiteral("AREEDIT")))
        return 0;
    Tabella catalogo(QStringLiteral("TABM2"));
    if (!Apri_archivi(false, {fatture.get(), areedit.get()}, {}, catalogo, true))
        return 0;
    double saldo = 0;
    // The current year has to come first: it reads FATTURE as the catalogue opened it, and the
    // earlier years then open their own file in the same table object. With anno 2024 the loop
    // runs down to 2020.
    for (int a = anno; a >= anno - 4; --a) {
        if (a == anno) {
            fatture->SetOrder(2);
        } else {
            QString cartella;
            // A year without a folder or without its FATTURE file is passed over, and the balance
            // is the sum of the others.
            Area_anno(a, cartella, areedit.get(), false);
            if (cartella.isEmpty())
                continue;
            const QString dove = Cerca_file_percorso(QStringLiteral("FATTURE.DBF"), cartella);
            if (dove.isEmpty() || !Apri_file_tabella(*fatture, false, QStringLiteral("FATTURE.DBF"),
                                                     QStringLiteral("FATTUREC.NTX"), dove, false))
                continue;
            fatture->SetOrder(1);
        }
        if (!sommaFatture(*fatture, mmcc, ssss, op, saldo))
            return 0;
    }
    return saldo;
}

// The returned balance still contains collections dated after today, which da_incassare totals
// apart, so the net is the difference of the two. testo names at most one late invoice and one
// awaited collection, the first of each in index order.
double Saldo_cliente_estratto_conto(int mmcc, int ssss, double &da_incassare, QString &testo, Avanzamento *avanzamento,
                                    int &giorni, Tabella *fatest)
{
    da_incassare = 0;
    testo.clear();
    giorni = 0;
    const QDate oggi = Oggi();
    if (mmcc < 1 || ssss < 1)
        return 0;
    Stato_barra barra(avanzamento);
    Operazione_lunga op(avanzamento, QStringLiteral(" Saldo Cliente "));
    mostraCalcoloSaldo(barra);
    std::unique_ptr<Tabella> propria;
    Tabella *t = fatest;
    bool chiudi = false;
    // An open table is used and left open, a closed one is opened here and closed again, and for
    // null an own table lives until the function returns. A table passed in open comes back on
    // order 2 and on another record.
    if (!t || !t->IsOpen()) {
        if (t) {
            Tabella catalogo(QStringLiteral("TABM2"));
            if (!Apri_archivi(false, {t}, {QStringLiteral("FATEST")}, catalogo, true))
                return 0;
            chiudi = true;
        } else {
            if (!Crea_tabella_dinamica(propria, QStringLiteral("FATEST")))
                return 0;
            Tabella catalogo(QStringLiteral("TABM2"));
            if (!Apri_archivi(false, {propria.get()}, {}, catalogo, true))
                return 0;
            t = propria.get();
        }
    }
    double saldo = 0;
    QString testo_ritardo, testo_incassi;
    t->Refresh();
    t->SetOrder(2);
    t->SetSoftSeek(true);
    t->Seek(Chiave_conto(mmcc, ssss));
    t->SetSoftSeek(false);
    bool interrotto = false;
    for (; !t->Eof() && t->GetInteger("MMCC") == mmcc && t->GetInteger("SSSS") == ssss; t->Skip(1)) {
        if (op.abbandonato()) {
            interrotto = true;
            break;
        }
        const QDate data_inc = t->GetDate("DATAINC");
        const double tgen = t->GetDouble("TGEN"), tinc = t->GetDouble("TINC"), tacc = t->GetDouble("TACC");
        // The statement's own rule at today's date.
        const Importi_estratto importi =
            Importi_estratto_conto(t->GetTrimString("TIPO"), tgen, tinc, tacc, data_inc, oggi);
        const double futuro = importi.ascadere;
        da_incassare = Arrotonda(2, da_incassare + futuro);
        // An invoice of 1000 with 400 to be collected next week adds 1000 here and 400 to
        // da_incassare; once that day arrives it adds 600 and 0.
        saldo = Arrotonda(2, saldo + importi.saldo);
        if (!notaCredito(t->GetTrimString("TIPO").toUpper())) {
            const double residuo = importi.saldo;
            const QString intesta = QStringLiteral("Fattura n° ") + QString::number(t->GetInteger("NUMERO")) +
                                    QStringLiteral(" del ") + t->GetDateString("DATA") + QStringLiteral("  ") +
                                    QStringLiteral("Saldo € ");
            if (residuo > 0 && futuro != 0 && testo_incassi.isEmpty())
                testo_incassi = intesta + importoFido(residuo, "@ZE 999.999.999,99") +
                                QStringLiteral(" (POS - Incasso tra ") + QString::number(oggi.daysTo(data_inc)) +
                                QStringLiteral(" gg)");
            const double aperto = Arrotonda(2, tgen - tinc - tacc);
            if (aperto > 0 && futuro == 0 && testo_ritardo.isEmpty()) {
                // The days run from the document date: an invoice of 1 March seen on 31 March
                // gives 30.
                giorni = int(t->GetDate("DATA").daysTo(oggi));
                testo_ritardo = intesta + importoFido(aperto, "@ZE 999.999.999,99") + QStringLiteral(" (") +
                                QString::number(giorni) + QStringLiteral(" gg di ritardo)");
            }
        }
    }
    if (chiudi)
        t->Close();
    // An interrupted run reports no partial figures. testo is still empty at this point, and the
    // table has been closed above if it was opened here.
    if (interrotto) {
        da_incassare = 0;
        giorni = 0;
        return 0;
    }
    testo = testo_ritardo;
    if (!testo_incassi.isEmpty())
        testo = (testo_ritardo.isEmpty() ? QString() : testo_ritardo + QStringLiteral("\n\r")) + testo_incassi;
    return saldo;
}

// When the customer is chosen (conferma false) this shows the situation and never refuses; at
// confirmation it adds the document's total and may set rifiutato. The early returns give back an
// untouched result, so the caller goes on and the label keeps its text.
Esito_fido Controllo_fido_cliente(const Richiesta_fido &r)
{
    Esito_fido e;
    if (r.record <= 0 || !r.clienti || !r.clienti->IsOpen())
        return e;
    Tabella &clienti = *r.clienti;
    clienti.Refresh();
    clienti.Go(uint32_t(r.record));
    if (clienti.Eof())
        return e;
    const int mmcc = clienti.GetInteger("MMCC"), ssss = clienti.GetInteger("SSSS");
    const double fido = clienti.GetDouble("FIDO");
    const double totale_documento = r.totale_documento;
    const bool conferma = r.conferma;
    if (conferma && (totale_documento <= 0 || fido <= 0))
        return e;

    QString modo = r.modo.trimmed().toUpper();
    // contains() looks for a connected piece: "X" and "FD" match, "XD" does not. It is also true
    // for an empty string, hence the test before it, as an empty modo has to lead to the
    // accounting balance.
    const bool documenti = !modo.isEmpty() && QStringLiteral("XFDOP").contains(modo);
    if (documenti)
        modo.clear();

    double esposizione = 0, pos = 0;
    if (documenti) {
        if (r.fonte_saldo == 1) {
            esposizione = Saldo_cliente_fatture(mmcc, ssss, r.anno_lavoro, r.avanzamento);
        } else if (r.fonte_saldo == 2) {
            // This is the one source that fills pos; with the others it stays 0 and the texts
            // about amounts to come are left out.
            esposizione = Saldo_cliente_estratto_conto(mmcc, ssss, pos, e.testo, r.avanzamento, e.giorni, r.fatest);
        } else {
            std::unique_ptr<Tabella> propria;
            Tabella *t = r.clstofat;
            bool chiudi = false;
            if (!t || !t->IsOpen()) {
                Tabella catalogo(QStringLiteral("TABM2"));
                if (!t) {
                    Crea_tabella_dinamica(propria, QStringLiteral("CLSTOFAT"));
                    t = propria.get();
                }
                chiudi = t && Apri_archivi(false, {t}, {QStringLiteral("CLSTOFAT")}, catalogo, true);
                // If the turnover cannot be opened, the exposure stays 0 and the check goes on.
                if (!chiudi)
                    t = nullptr;
                else
                    t->SetOrder(1);
            }
            if (t) {
                // A table received open is read on the order it already has, which must begin with
                // the account.
                t->Refresh();
                const bool soft = t->SoftSeek();
                t->SetSoftSeek(true);
                t->Seek(Chiave_conto(mmcc, ssss));
                t->SetSoftSeek(soft);
                for (; !t->Eof() && t->GetInteger("MMCC") == mmcc && t->GetInteger("SSSS") == ssss; t->Skip(1)) {
                    Togli_messaggio_in_coda();
                    esposizione = Arrotonda(2, esposizione + t->GetDouble("TOTGEN") - t->GetDouble("TOTINC"));
                }
                if (chiudi)
                    t->Close();
            }
        }
    } else {
        Saldo_conto_contabile(mmcc, ssss, r.anno_lavoro, true, esposizione);
    }

    // An empty text blanks the label, while no value leaves it alone. Without this the previous
    // customer's text would stay on the form.
    if (!conferma)
        e.etichetta = QString();

    double scaduto = 0;
    if (!documenti && !modo.isEmpty() && Controllo_data(r.data_riferimento, false, true)) {
        scaduto = Calcola_scaduto_cliente({.mmcc = mmcc,
                                           .ssss = ssss,
                                           .giorni_tolleranza = r.giorni_tolleranza,
                                           .massimo_aperte = r.massimo_aperte,
                                           .data = r.data_riferimento,
                                           .modo = modo,
                                           .avanzamento = r.avanzamento})
                      .value_or(0);
        if (scaduto > 0 && !conferma) {
            const QString t =
                (modo == u"T" ? QStringLiteral("Scadenze € ") : QStringLiteral("Scaduto € ")) + importoFido(scaduto);
            e.etichetta = t;
            if (modo == u"M")
                Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nCliente con importo ") + t);
        }
    }

    // With 1500 owed, of which 400 still to come, the label shows 1500, 400 and the net 1100.
    if (r.mostra_saldo && scaduto == 0 && esposizione != 0) {
        QString t = QStringLiteral("Saldo € ") + importoFido(esposizione);
        if (pos > 0)
            t += QStringLiteral("   (di cui POS € ") + importoFido(pos) + QStringLiteral(")") +
                 QStringLiteral("   (NETTO € ") + importoFido(esposizione - pos) + QStringLiteral(")");
        e.etichetta = t;
    }

    const QString fuori = QStringLiteral("ATTENZIONE !\n\nCliente fuori Fido.\n\n");
    if (!conferma) {
        // An exposure equal to the limit passes. With a limit of 5000 and 6200 owed the difference
        // is 1200, and if 700 of that is still to come the note gives 500.
        if (documenti && fido > 0 && esposizione > fido) {
            QString t = fuori + QStringLiteral("Saldo Documenti €. ") + importoFido(esposizione) +
                        QStringLiteral("\nFido €. ") + importoFido(fido) + QStringLiteral("\n\nDifferenza €. ") +
                        importoFido(esposizione - fido);
            if (pos != 0)
                t += QStringLiteral("\n\nNB\nTotale a SCADERE € ") + importoFido(pos) +
                     QStringLiteral("\nDIFFERENZA € ") + importoFido(esposizione - pos - fido);
            Mostra_messaggio(t);
        } else if (!documenti && modo != u"T" && fido > 0 && esposizione > fido) {
            Mostra_messaggio(fuori + QStringLiteral("Saldo Contabile € ") + importoFido(esposizione) +
                             QStringLiteral("\nFido € ") + importoFido(fido) + QStringLiteral("\n\nDifferenza € ") +
                             importoFido(esposizione - fido));
        } else if (!documenti && modo == u"T" && fido > 0 && scaduto > fido) {
            // With "T" the overdue amount is compared with the limit, in place of the accounting
            // balance.
            Mostra_messaggio(fuori + QStringLiteral("Saldo Scadenze € ") + importoFido(scaduto) +
                             QStringLiteral("\nFido € ") + importoFido(fido) + QStringLiteral("\n\nDifferenza € ") +
                             importoFido(scaduto - fido));
        }
        return e;
    }
    if (totale_documento <= 0)
        return e;
    const double a = !documenti && modo == u"T" ? scaduto : esposizione;
    // With a limit of 5000 and 4600 owed, a document of 400 reaches the limit exactly and passes
    // without a question; one of 500 gives 5100 and asks, showing a difference of 100.
    const double nuovo = Arrotonda(2, a + totale_documento);
    if (nuovo <= fido)
        return e;
    QString t = fuori;
    if (documenti)
        t += QStringLiteral("Saldo Documenti € ");
    else
        t += modo == u"T" ? QStringLiteral("Saldo Scadenze € ") : QStringLiteral("Saldo Contabile € ");
    t += importoFido(a) + QStringLiteral("\nTotale Documento € ") + importoFido(totale_documento) +
         QStringLiteral("\n\n") +
         (documenti ? QStringLiteral("Nuovo Saldo Documenti € ") : QStringLiteral("Nuovo Saldo Contabile € ")) +
         importoFido(nuovo) + QStringLiteral("\nFido € ") + importoFido(fido) + QStringLiteral("\n\nDifferenza € ") +
         importoFido(nuovo - fido) + QStringLiteral("\n\nAccetti lo stesso ?");
    if (documenti && pos != 0)
        t += QStringLiteral("\n\nNB\nTotale a SCADERE € ") + importoFido(pos) + QStringLiteral("\nSALDO a SCADERE € ") +
             importoFido(nuovo - pos);
    // Anything but an explicit Yes counts as a refusal.
    e.rifiutato =
        Chiedi_conferma(t, QStringLiteral(" Controllo Fido "), ui::MB_YESNO | ui::MB_ICONQUESTION | 0x100) != ui::IDYES;
    return e;
}

} // namespace vorn
