/*
 * Works out the totals of a vehicle sale contract in two columns, one from net amounts plus VAT
 * and one from amounts with VAT included, and reconciles them at the end. Parts without the codes
 * they need are zeroed first; the rest, with the accessory lines, feed a VAT summary. That summary
 * must be complete before the VAT, the total and the balance are read from it. Lookup failures are
 * collected as messages and do not stop the calculation. A separate function derives a list
 * price's net from its gross or the reverse.
 */
#include "lib/contratti/totali_contratto.h"

#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/importi.h"

namespace vorn {

namespace {

QString codiceMostrato(const QString &codice)
{
    return codice.trimmed().toUpper().leftJustified(4, u' ', true);
}

// One amount into the run's summary (accumula) or only its VAT; the
// exemption code of the customer takes a taxed code's place. Only "OM"
// marks a gift here: any other unit is an ordinary amount.
double ivaContratto(Tabella &tab_iva, Totali_contratto &t, const QString &esenzione, const QString &codice,
                    double importo, const QString &um, bool accumula)
{
    const bool omaggio = um.trimmed().toUpper() == u"OM";
    // The amounts before and after discount are the same, as no discount is shared out here. The
    // callee's own messages are off; its outcome comes back in stato and is turned into text
    // below.
    Parametri_ripartizione_iva p{.codice_riga = codice,
                                 .codice_sostitutivo = esenzione,
                                 .marcatore = omaggio ? QStringLiteral("OM") : QString(),
                                 .importo_prima = importo,
                                 .importo_dopo = importo,
                                 .escluso_da_sconti = true,
                                 .messaggi = false,
                                 .accumula = accumula};
    const double iva = Ripartizione_iva_riga(tab_iva, t.riepilogo, p);
    // The amount then counts without VAT: the caller still adds an accessory line of 100 as 100.
    if (p.stato == IVA_CODICE_INESISTENTE) {
        // The code missing is the exemption code when the line's own exists.
        const bool sostituito = !esenzione.trimmed().isEmpty() && Aliquota_iva(tab_iva, codice) > 0;
        t.messaggi << QStringLiteral("ATTENZIONE ! Codice Iva ") + codiceMostrato(sostituito ? esenzione : codice) +
                          QStringLiteral(" inesistente in TABELLA IVA");
        return 0;
    }
    if (p.stato == IVA_TROPPI_CODICI) {
        t.messaggi << QStringLiteral("ATTENZIONE ! Superato il numero massimo di ripartizione IVA. "
                                     "Impossibile confermare il Contratto");
        return 0;
    }
    return iva;
}

// The part as it counts: zero without its VAT code or, where it has one,
// its own code. An exempt part's amount with VAT is its amount.
Parte_contratto conta(const Parte_contratto &p, bool con_codice, bool esente = false)
{
    // List price and discount are checked for the VAT code only; the other parts also need their
    // own code. The copy returned here serves the summary and both columns, so a dropped part
    // disappears from all of them.
    if (p.iva.trimmed().isEmpty() || (con_codice && p.codice.trimmed().isEmpty()))
        return {};
    Parte_contratto r = p;
    if (esente)
        r.lordo = r.netto;
    return r;
}

// Rounds after each addition, so 0.1 and 0.2 give 0.30 and no binary residue builds up.
double somma(std::initializer_list<double> valori)
{
    double s = 0;
    for (double v : valori)
        s = Arrotonda(2, s + v);
    return s;
}

} // namespace

// The trade-in's VAT is computed apart, without the customer's exemption code and without
// accumulating, so it raises permuta but not the contract's own VAT. A trade-in on sale account is
// not deducted.
Totali_contratto Calcola_totali_contratto(Tabella &tab_iva, const Parti_contratto &in,
                                          const std::vector<Riga_accessorio_contratto> &righe, double accessori,
                                          double spese)
{
    Totali_contratto t;
    const QString esenzione = in.esenzione_cliente.trimmed();

    const Parte_contratto listino = conta(in.listino, false), sconto = conta(in.sconto, false);
    const Parte_contratto imm = conta(in.immatricolazione, true), imm_e = conta(in.immatricolazione_esente, true, true);
    const Parte_contratto tar = conta(in.targa, true), tar_e = conta(in.targa_esente, true, true);
    const Parte_contratto pas = conta(in.passaggio, true), pas_e = conta(in.passaggio_esente, true, true);
    Parte_contratto pro[4], rot[3];
    for (int i = 0; i < 4; ++i)
        pro[i] = conta(in.promozioni[i], true);
    for (int i = 0; i < 3; ++i)
        rot[i] = conta(in.rottamazioni[i], true);

    // The parts into the summary, in this order; credits negated.
    const auto parte = [&](const Parte_contratto &p, double segno) {
        // A zero part is skipped, so its code is not looked up. A discount of 500 enters as -500
        // and lowers the taxable base of its code.
        if (p.netto > 0)
            ivaContratto(tab_iva, t, esenzione, p.iva, segno * p.netto, QString(), true);
    };
    parte(listino, 1);
    parte(sconto, -1);
    parte(imm, 1);
    parte(imm_e, 1);
    parte(tar, 1);
    parte(tar_e, 1);
    parte(pas, 1);
    parte(pas_e, 1);
    for (const Parte_contratto &p : pro)
        parte(p, -1);
    for (const Parte_contratto &p : rot)
        parte(p, -1);

    // Accessory lines: goods discounts and descriptive lines add nothing;
    // a gift adds only its VAT.
    for (const Riga_accessorio_contratto &r : righe) {
        if (r.articolo.trimmed().isEmpty() || r.eliminato)
            continue;
        // Code and unit are brought to two characters so that the comparisons below are exact; a
        // unit "N" becomes "N" and a space.
        const QString codice = r.articolo.left(2).leftJustified(2, u' ');
        const QString um = r.um.toUpper().leftJustified(2, u' ', true);
        const QString tipo = r.tipo.toUpper();
        // Leaves before any VAT is computed, so these lines do not reach the summary either.
        if (um == u"SM" || codice == u".3")
            continue;
        const double iva = ivaContratto(tab_iva, t, esenzione, r.iva, r.importo, um, true);
        // At 22 percent a gift of 100 adds 22, while an ordinary line of 100 adds 122. These sums
        // feed only the VAT-included column, split into expenses and accessories by line code and
        // type.
        if (um == u"OM")
            t.accessori_l = Arrotonda(2, t.accessori_l + iva);
        else if (codice == u".1" || codice == u".3" || codice == u".5" || (r.tipocodice == 1 && r.tipoinp == 1) ||
                 (tipo == u"V" && r.tipocodice == 1))
            t.spese_l = Arrotonda(2, t.spese_l + r.importo + iva);
        else
            t.accessori_l = Arrotonda(2, t.accessori_l + r.importo + iva);
    }

    // Gift VAT is folded into each row's own VAT, changing the summary that is returned; a second
    // pass would count it twice. Rows at rate zero make up the exempt base.
    for (int i = 0; i < t.riepilogo.usate; ++i) {
        Riga_riepilogo_iva &s = t.riepilogo.righe[i];
        s.iva = Arrotonda(2, s.iva + s.iva_omaggi);
        t.iva = Arrotonda(2, t.iva + s.iva);
        if (s.aliquota == 0)
            t.esente = Arrotonda(2, t.esente + s.imponibile);
    }

    t.listino = Arrotonda(2, listino.netto);
    t.sconto = Arrotonda(2, sconto.netto);
    t.immatricolazione = somma({imm.netto, imm_e.netto});
    t.targa = somma({tar.netto, tar_e.netto});
    t.passaggio = somma({pas.netto, pas_e.netto});
    t.promozioni = somma({pro[0].netto, pro[1].netto, pro[2].netto, pro[3].netto});
    t.rottamazioni = somma({rot[0].netto, rot[1].netto, rot[2].netto});
    // For example 20000 list, 1000 discount, 300 registration and 500 promotions give 18800.
    t.chiavi_mano =
        Arrotonda(2, t.listino - t.sconto + t.immatricolazione + t.targa + t.passaggio - t.promozioni - t.rottamazioni);
    // The net accessories and expenses come from the caller; the loop above supplies only their
    // VAT and gross sums.
    t.accessori = Arrotonda(2, accessori);
    t.spese = Arrotonda(2, spese);
    t.arrotondamento = in.arrotondamento;
    // Continuing with 500 accessories, 100 expenses and all 19400 taxed at 22 percent, VAT is 4268
    // and the total 23668.
    t.totale = Arrotonda(2, t.chiavi_mano + t.accessori + t.spese + t.iva + t.arrotondamento);
    // No trade-in, or none deducted: no VAT looked up (a blank code would be
    // reported at every run).
    if (!in.conto_vendita && in.permuta != 0 && !in.iva_permuta.trimmed().isEmpty())
        t.permuta = Arrotonda(2, in.permuta +
                                     ivaContratto(tab_iva, t, QString(), in.iva_permuta, in.permuta, QString(), false));
    t.finanziamento = Arrotonda(2, in.finanziamento);
    t.assicurazione = Arrotonda(2, in.assicurazione);
    double acconti = 0;
    for (double a : in.acconti)
        acconti += a;
    t.acconti = Arrotonda(2, acconti);
    // Insurance is added while financing is taken off: 23668 less 5000 trade-in and 10000
    // financing, plus 400 insurance, less 1000 deposits, leaves 8068. The balance may go below
    // zero.
    t.saldo = Arrotonda(2, t.totale - t.permuta - t.finanziamento + t.assicurazione - t.acconti);

    t.listino_l = Arrotonda(2, listino.lordo);
    t.sconto_l = Arrotonda(2, sconto.lordo);
    t.immatricolazione_l = somma({imm.lordo, imm_e.lordo});
    t.targa_l = somma({tar.lordo, tar_e.lordo});
    t.passaggio_l = somma({pas.lordo, pas_e.lordo});
    t.promozioni_l = somma({pro[0].lordo, pro[1].lordo, pro[2].lordo, pro[3].lordo});
    t.rottamazioni_l = somma({rot[0].lordo, rot[1].lordo, rot[2].lordo});
    t.chiavi_mano_l = Arrotonda(2, t.listino_l - t.sconto_l + t.immatricolazione_l + t.targa_l + t.passaggio_l -
                                       t.promozioni_l - t.rottamazioni_l);
    // VAT is not added here because the gross parts already contain it.
    t.totale_l = Arrotonda(2, t.chiavi_mano_l + t.accessori_l + t.spese_l + t.arrotondamento);
    // Without VAT, as for an exempt customer, the gross column may still include it: net 1000
    // against gross 1220 gives -220, which brings the two columns back together.
    if (t.iva == 0)
        t.differenza_iva =
            Arrotonda(2, (t.chiavi_mano + t.accessori + t.spese) - (t.chiavi_mano_l + t.accessori_l + t.spese_l));
    // The rounding entered is in both totals and cancels out, so it is added back along with any
    // cents between the columns. With -0.50 entered, 1219.51 against 1219.50 shows -0.49.
    t.arrotondamento_mostrato = Arrotonda(2, t.totale - (t.totale_l + t.differenza_iva) + t.arrotondamento);
    // Needs an exempt base, no VAT at all and an exemption code on the customer; a zero-rate
    // contract without that code is not flagged.
    t.esente_iva = t.esente != 0 && t.iva == 0 && !esenzione.isEmpty();
    return t;
}

// When both prices are filled in, modo decides which one is the source: 1 keeps the gross, any
// other value keeps the net. If the preferred one is not above zero, the other is used.
bool Calcola_prezzo_listino(Tabella &tab_iva, int modo, const QString &codice_iva, Prezzo_listino_contratto &p)
{
    const double aliquota = Aliquota_iva(tab_iva, codice_iva);
    // A negative rate means the code was not found; zero is a valid rate and makes net and gross
    // equal.
    if (aliquota < 0) {
        p.messaggio = QStringLiteral("ATTENZIONE !\n\nIl Codice IVA relativo al Listino è errato, inesistente o "
                                     "non specificato.\nI valori verranno azzerati.");
        p.netto = 0;
        return false;
    }
    p.messaggio.clear();
    // At 22 percent a net of 1000 gives 1220, and the reverse below takes 1220 back to 1000.
    const auto lordoDaNetto = [&] { p.lordo = Arrotonda(2, p.netto + Calcola_percentuale(2, p.netto, aliquota)); };
    const auto nettoDaLordo = [&] { p.netto = Scorporo_iva(2, p.lordo, aliquota, 0); };
    if (modo == 1) {
        if (p.lordo > 0)
            nettoDaLordo();
        else if (p.netto > 0)
            lordoDaNetto();
    } else {
        if (p.netto > 0)
            lordoDaNetto();
        else if (p.lordo > 0)
            nettoDaLordo();
    }
    // The source price is rounded too, so a typed 1220.004 comes back as 1220.00.
    p.netto = Arrotonda(2, p.netto);
    p.lordo = Arrotonda(2, p.lordo);
    return true;
}

} // namespace vorn
