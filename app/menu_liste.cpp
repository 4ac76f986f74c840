// Menu handlers of the list-and-print forms and of the batch jobs.
#include "app/apertura_form.h"
#include "app/u_menu.h"
#include "batch/lavoro_depositi.h"
#include "batch/u_progressivi.h"
#include "batch/u_seagempa.h"
#include "batch/u_seargear.h"
#include "batch/u_seartacean.h"
#include "batch/u_seartcheck.h"
#include "batch/u_seartemail.h"
#include "batch/u_seartvca.h"
#include "batch/u_seartvci.h"
#include "batch/u_seartvli.h"
#include "batch/u_seartvsl.h"
#include "batch/u_searvegi.h"
#include "batch/u_secliaggcar.h"
#include "batch/u_seclifat.h"
#include "batch/u_seclipvc.h"
#include "batch/u_seconagim.h"
#include "batch/u_secosti.h"
#include "batch/u_seddtrps.h"
#include "batch/u_sefatver.h"
#include "batch/u_segenape.h"
#include "batch/u_segenapemez.h"
#include "batch/u_seimbape.h"
#include "batch/u_seimbripgia.h"
#include "batch/u_semezvci.h"
#include "batch/u_semezvli.h"
#include "batch/u_semovfor.h"
#include "batch/u_seoffagimar.h"
#include "batch/u_seordcagimar.h"
#include "batch/u_seordcagimme.h"
#include "batch/u_seordcripsta.h"
#include "batch/u_seordelim.h"
#include "batch/u_seordfagorar.h"
#include "batch/u_seordfagorme.h"
#include "batch/u_seordfcar.h"
#include "batch/u_seordfripsta.h"
#include "batch/u_ssinvlet.h"
#include "reports/agenti/u_gesmat.h"
#include "reports/agenti/u_ssageana.h"
#include "reports/agenti/u_ssageclp.h"
#include "reports/agenti/u_ssageeti.h"
#include "reports/agenti/u_ssageiri.h"
#include "reports/agenti/u_ssagemat.h"
#include "reports/agenti/u_ssagepro.h"
#include "reports/imballi_officina/u_ssimblis.h"
#include "reports/imballi_officina/u_ssimbmov.h"
#include "reports/imballi_officina/u_ssmovscliimb.h"
#include "reports/imballi_officina/u_ssmovsimb.h"
#include "reports/imballi_officina/u_ssoffore.h"
#include "reports/ordini/u_ssordccor.h"
#include "reports/ordini/u_ssordcpre.h"
#include "reports/ordini/u_ssordcres.h"
#include "reports/ordini/u_ssordcresra.h"
#include "reports/ordini/u_ssordcresrm.h"
#include "reports/ordini/u_ssordcresub.h"
#include "reports/ordini/u_ssordcrimme.h"
#include "reports/ordini/u_ssordcrimp.h"
#include "reports/ordini/u_ssordctot.h"
#include "reports/ordini/u_ssordcvdi.h"
#include "reports/ordini/u_ssordcxart.h"
#include "reports/ordini/u_ssordcxcar.h"
#include "reports/ordini/u_ssordcxcca.h"
#include "reports/ordini/u_ssordcxcli.h"
#include "reports/ordini/u_ssordcxcon.h"
#include "reports/ordini/u_ssordfcor.h"
#include "reports/ordini/u_ssordfres.h"
#include "reports/ordini/u_ssordfresra.h"
#include "reports/ordini/u_ssordfresrm.h"
#include "reports/ordini/u_ssordfrord.h"
#include "reports/ordini/u_ssordfrorme.h"
#include "reports/ordini/u_ssordfsca.h"
#include "reports/per_numero/u_sscamnum.h"
#include "reports/per_numero/u_sscomnum.h"
#include "reports/per_numero/u_ssconxnum.h"
#include "reports/per_numero/u_ssddtxnum.h"
#include "reports/per_numero/u_ssfatxnum.h"
#include "reports/per_numero/u_ssmovxnum.h"
#include "reports/per_numero/u_ssoffxnum.h"
#include "reports/per_numero/u_ssordcnum.h"
#include "reports/per_numero/u_ssordfnum.h"
#include "reports/per_numero/u_ssprenum.h"
#include "reports/per_numero/u_ssresnum.h"
#include "reports/per_numero/u_ssricxnum.h"
#include "reports/per_numero/u_sstagnum.h"
#include "reports/riepiloghi/u_ssclidepart.h"
#include "reports/riepiloghi/u_ssfatrie.h"
#include "reports/riepiloghi/u_ssfatxbar.h"
#include "reports/riepiloghi/u_ssfatxdif.h"
#include "reports/riepiloghi/u_ssfatxsig.h"
#include "reports/riepiloghi/u_sstrasfe.h"
#include "reports/schede/u_ssartinv.h"
#include "reports/schede/u_ssclicard.h"
#include "reports/schede/u_ssmezinv.h"
#include "reports/schede/u_ssmovsart.h"
#include "reports/schede/u_ssmovsfor.h"
#include "reports/schede/u_ssmovsmez.h"
#include "reports/schede/u_ssmovsper.h"
#include "reports/schede/u_ssmovsvar.h"
#include "reports/schede/u_ssmovxcom.h"
#include "reports/schede/u_ssvetana.h"
#include "reports/schede/u_ssvetcon.h"
#include "reports/schede/u_ssvetsgi.h"

namespace vorn {

// Ties each list, print or batch item to a handler that opens its form through Apertura_comune,
// passing along the item's own code. Nearly all handlers are one call and keep no state. SSMOVSART
// and SSORDCCOR also consume a request: another form leaves values in shared variables or in
// FM_MENU->Richieste, and the handler copies them, resets them and passes them to the form it has
// just opened. The closing loop gives two items the same form, each with its own code. The
// registrations use different codes, so none relies on coming before another.
void Registra_form_liste(TFM_MENU &m)
{
    // The item code is written twice, once to register the handler and once for Apertura_comune.
    // The compiler does not compare the two, so a renamed item must be changed in both places. The
    // lambda captures nothing: FM_SSIMBLIS is read when the item is chosen, not while registering.
    m.Registra_gestore(QStringLiteral("SSIMBLIS"), [] { Apertura_comune(FM_SSIMBLIS, QStringLiteral("SSIMBLIS")); });
    m.Registra_gestore(QStringLiteral("SSIMBMOV"), [] { Apertura_comune(FM_SSIMBMOV, QStringLiteral("SSIMBMOV")); });
    m.Registra_gestore(QStringLiteral("SSMOVSIMB"), [] { Apertura_comune(FM_SSMOVSIMB, QStringLiteral("SSMOVSIMB")); });
    // Code and form differ by one letter: the item is SSMOVCLIIMB, the form FM_SSMOVSCLIIMB. Both
    // literals follow the item, so "correcting" them to the form's spelling would register a
    // different code.
    m.Registra_gestore(QStringLiteral("SSMOVCLIIMB"),
                       [] { Apertura_comune(FM_SSMOVSCLIIMB, QStringLiteral("SSMOVCLIIMB")); });
    // From here to SSTRASFE the entries mix forms from several report folders; the order follows
    // neither the folders nor the alphabet, so look an item up by its code.
    m.Registra_gestore(QStringLiteral("SSCAMNUM"), [] { Apertura_comune(FM_SSCAMNUM, QStringLiteral("SSCAMNUM")); });
    m.Registra_gestore(QStringLiteral("SSPRENUM"), [] { Apertura_comune(FM_SSPRENUM, QStringLiteral("SSPRENUM")); });
    m.Registra_gestore(QStringLiteral("SSCLICARD"), [] { Apertura_comune(FM_SSCLICARD, QStringLiteral("SSCLICARD")); });
    m.Registra_gestore(QStringLiteral("SSVETSGI"), [] { Apertura_comune(FM_SSVETSGI, QStringLiteral("SSVETSGI")); });
    m.Registra_gestore(QStringLiteral("SSTAGNUM"), [] { Apertura_comune(FM_SSTAGNUM, QStringLiteral("SSTAGNUM")); });
    m.Registra_gestore(QStringLiteral("SSCOMNUM"), [] { Apertura_comune(FM_SSCOMNUM, QStringLiteral("SSCOMNUM")); });
    m.Registra_gestore(QStringLiteral("SSCONXNUM"), [] { Apertura_comune(FM_SSCONXNUM, QStringLiteral("SSCONXNUM")); });
    m.Registra_gestore(QStringLiteral("SSOFFORE"), [] { Apertura_comune(FM_SSOFFORE, QStringLiteral("SSOFFORE")); });
    m.Registra_gestore(QStringLiteral("SSOFFXNUM"), [] { Apertura_comune(FM_SSOFFXNUM, QStringLiteral("SSOFFXNUM")); });
    m.Registra_gestore(QStringLiteral("SSRESNUM"), [] { Apertura_comune(FM_SSRESNUM, QStringLiteral("SSRESNUM")); });
    // No include is named after this form, so its declaration arrives through one of the other
    // headers. Before dropping a header that looks unused, check that it does not carry a form
    // like this one.
    m.Registra_gestore(QStringLiteral("SSPRECLINUM"),
                       [] { Apertura_comune(FM_SSPRECLINUM, QStringLiteral("SSPRECLINUM")); });
    m.Registra_gestore(QStringLiteral("SSTRASFE"), [] { Apertura_comune(FM_SSTRASFE, QStringLiteral("SSTRASFE")); });
    // From here to SEORDCAGIMAR the forms have their headers under batch/. They open just as the
    // lists do: no handler here asks Form_aperte() or puts a question first, so such a check
    // cannot be counted on from the menu side.
    m.Registra_gestore(QStringLiteral("Ripristinocard1"),
                       [] { Apertura_comune(FM_SECLIAGGCAR, QStringLiteral("Ripristinocard1")); });
    // The item has a descriptive code while the form is FM_SEORDCRIPSTA. Searching for
    // SEORDCRIPSTA as a menu code finds no registration in this function.
    m.Registra_gestore(QStringLiteral("Ripristinostatoordini1"),
                       [] { Apertura_comune(FM_SEORDCRIPSTA, QStringLiteral("Ripristinostatoordini1")); });
    // Here code and form agree, unlike the entry just above, though the two form names differ by a
    // single letter. Swapping the forms would still compile, as the calls have the same shape.
    m.Registra_gestore(QStringLiteral("SEORDFRIPSTA"),
                       [] { Apertura_comune(FM_SEORDFRIPSTA, QStringLiteral("SEORDFRIPSTA")); });
    m.Registra_gestore(QStringLiteral("SEDDTRPS"), [] { Apertura_comune(FM_SEDDTRPS, QStringLiteral("SEDDTRPS")); });
    m.Registra_gestore(QStringLiteral("SEGENAPE"), [] { Apertura_comune(FM_SEGENAPE, QStringLiteral("SEGENAPE")); });
    // This code begins with the whole of the previous one, SEGENAPE. Any search or comparison of
    // item codes has to match the full text, or the two items would be confused.
    m.Registra_gestore(QStringLiteral("SEGENAPEMEZ"),
                       [] { Apertura_comune(FM_SEGENAPEMEZ, QStringLiteral("SEGENAPEMEZ")); });
    m.Registra_gestore(QStringLiteral("SEIMBAPE"), [] { Apertura_comune(FM_SEIMBAPE, QStringLiteral("SEIMBAPE")); });
    m.Registra_gestore(QStringLiteral("SEIMBRIPGIA"),
                       [] { Apertura_comune(FM_SEIMBRIPGIA, QStringLiteral("SEIMBRIPGIA")); });
    m.Registra_gestore(QStringLiteral("SEORDCAGIMAR"),
                       [] { Apertura_comune(FM_SEORDCAGIMAR, QStringLiteral("SEORDCAGIMAR")); });
    // From here the forms come from the reports folders again, starting with the order lists.
    m.Registra_gestore(QStringLiteral("SSORDCRES"), [] { Apertura_comune(FM_SSORDCRES, QStringLiteral("SSORDCRES")); });
    m.Registra_gestore(QStringLiteral("SSORDCRIMP"),
                       [] { Apertura_comune(FM_SSORDCRIMP, QStringLiteral("SSORDCRIMP")); });
    m.Registra_gestore(QStringLiteral("SSORDFRORD"),
                       [] { Apertura_comune(FM_SSORDFRORD, QStringLiteral("SSORDFRORD")); });
    // SSORDCRIMME and SSORDCRIMP share their first eight letters but have separate forms and
    // headers. The same holds for SSORDFRORME and SSORDFRORD, so the ending decides which form
    // opens.
    m.Registra_gestore(QStringLiteral("SSORDCRIMME"),
                       [] { Apertura_comune(FM_SSORDCRIMME, QStringLiteral("SSORDCRIMME")); });
    m.Registra_gestore(QStringLiteral("SSORDFRORME"),
                       [] { Apertura_comune(FM_SSORDFRORME, QStringLiteral("SSORDFRORME")); });
    // Opens FM_SSORDCXCCA, whose name is close to FM_SSORDCXCAR and FM_SSORDCXCON used further
    // down. Since the item code says nothing of the form, this line is where the link between the
    // two can be read.
    m.Registra_gestore(QStringLiteral("Dataconsegna1"),
                       [] { Apertura_comune(FM_SSORDCXCCA, QStringLiteral("Dataconsegna1")); });
    m.Registra_gestore(QStringLiteral("SSORDCPRE"), [] { Apertura_comune(FM_SSORDCPRE, QStringLiteral("SSORDCPRE")); });
    // The RESRM pair is registered here and the RESRA pair a few entries below, each with one form
    // for SSORDC and one for SSORDF. A change to how one of the four opens probably concerns its
    // twin as well.
    m.Registra_gestore(QStringLiteral("SSORDCRESRM"),
                       [] { Apertura_comune(FM_SSORDCRESRM, QStringLiteral("SSORDCRESRM")); });
    m.Registra_gestore(QStringLiteral("SSORDFRESRM"),
                       [] { Apertura_comune(FM_SSORDFRESRM, QStringLiteral("SSORDFRESRM")); });
    m.Registra_gestore(QStringLiteral("SSORDCRESUB"),
                       [] { Apertura_comune(FM_SSORDCRESUB, QStringLiteral("SSORDCRESUB")); });
    m.Registra_gestore(QStringLiteral("SSORDCVDI"), [] { Apertura_comune(FM_SSORDCVDI, QStringLiteral("SSORDCVDI")); });
    m.Registra_gestore(QStringLiteral("SSORDCXCAR"),
                       [] { Apertura_comune(FM_SSORDCXCAR, QStringLiteral("SSORDCXCAR")); });
    m.Registra_gestore(QStringLiteral("SSORDCRESRA"),
                       [] { Apertura_comune(FM_SSORDCRESRA, QStringLiteral("SSORDCRESRA")); });
    m.Registra_gestore(QStringLiteral("SSORDFRESRA"),
                       [] { Apertura_comune(FM_SSORDFRESRA, QStringLiteral("SSORDFRESRA")); });
    // Second delivery-date item, with its own form: Dataconsegna1 opens FM_SSORDCXCCA, this one
    // FM_SSORDCXCON. The long code is passed on unchanged, as for the other items.
    m.Registra_gestore(QStringLiteral("Articoliperdatadiconsegna1"),
                       [] { Apertura_comune(FM_SSORDCXCON, QStringLiteral("Articoliperdatadiconsegna1")); });
    m.Registra_gestore(QStringLiteral("SSORDFRES"), [] { Apertura_comune(FM_SSORDFRES, QStringLiteral("SSORDFRES")); });
    m.Registra_gestore(QStringLiteral("SSDDTXNUM"), [] { Apertura_comune(FM_SSDDTXNUM, QStringLiteral("SSDDTXNUM")); });
    m.Registra_gestore(QStringLiteral("SSMOVXNUM"), [] { Apertura_comune(FM_SSMOVXNUM, QStringLiteral("SSMOVXNUM")); });
    m.Registra_gestore(QStringLiteral("SSMOVSFOR"), [] { Apertura_comune(FM_SSMOVSFOR, QStringLiteral("SSMOVSFOR")); });
    m.Registra_gestore(QStringLiteral("SSMOVSPER"), [] { Apertura_comune(FM_SSMOVSPER, QStringLiteral("SSMOVSPER")); });
    m.Registra_gestore(QStringLiteral("SSARTINV"), [] { Apertura_comune(FM_SSARTINV, QStringLiteral("SSARTINV")); });
    // Another descriptive code: the form is FM_SSMOVSMEZ, while its neighbours SSMOVSVAR and
    // SSMOVSGRU are registered under their form's name.
    m.Registra_gestore(QStringLiteral("Schedamezzi1"),
                       [] { Apertura_comune(FM_SSMOVSMEZ, QStringLiteral("Schedamezzi1")); });
    m.Registra_gestore(QStringLiteral("SSMOVSVAR"), [] { Apertura_comune(FM_SSMOVSVAR, QStringLiteral("SSMOVSVAR")); });
    // FM_SSMOVSGRU has no include of its own name either; its declaration comes with another
    // header of the list.
    m.Registra_gestore(QStringLiteral("SSMOVSGRU"), [] { Apertura_comune(FM_SSMOVSGRU, QStringLiteral("SSMOVSGRU")); });
    m.Registra_gestore(QStringLiteral("SSMEZINV"), [] { Apertura_comune(FM_SSMEZINV, QStringLiteral("SSMEZINV")); });
    // The last of the descriptive codes ending in 1. The digit is part of the code and has to be
    // kept in both literals.
    m.Registra_gestore(QStringLiteral("Riepilogopercommessa1"),
                       [] { Apertura_comune(FM_SSMOVXCOM, QStringLiteral("Riepilogopercommessa1")); });
    // The article card, also handed an article, an account and a deposit by
    // the document and article forms.
    m.Registra_gestore(QStringLiteral("SSMOVSART"), [] {
        // Starts as false so that an Apertura_comune that leaves it alone counts as "not opened".
        bool aperta = false;
        // The longer call also reports through aperta whether the form was opened, and its result
        // is kept because the preset values must go to that very form.
        TFM_SSMOVSART *f = Apertura_comune(FM_SSMOVSART, QStringLiteral("SSMOVSART"), true, &aperta);
        // Leaves before the Scheda_ variables are read or reset, so a request is consumed only by
        // an opening that succeeded. The SSFATEST handler differs: it takes its customer before
        // trying to open.
        if (!aperta)
            return;
        // Local copies come first, because the shared variables are emptied before the form
        // receives anything. With Scheda_articolo "A10" and Scheda_deposito 3, the locals keep
        // "A10" and 3 while the shared ones go back to empty and 0, and Preimposta still gets
        // "A10" and 3.
        const QString articolo = Scheda_articolo;
        // The two customer variables are the same ones the SSFATEST handler reads and zeroes. They
        // hold one request at a time: whichever handler takes it leaves zeros for the other.
        const int mmcc = Scheda_mmcc_cliente, ssss = Scheda_ssss_cliente, mmcc_for = Scheda_mmcc_fornitore,
                  ssss_for = Scheda_ssss_fornitore, deposito = Scheda_deposito;
        // Reset before Preimposta is called, so the request is already spent whatever that call
        // goes on to do. Without the reset, a later plain choice of the menu item would open the
        // card on the previous article.
        Scheda_articolo.clear();
        // A new value handed over this way needs three changes together: a copy above, a zero here
        // and an argument to Preimposta.
        Scheda_mmcc_cliente = Scheda_ssss_cliente = Scheda_mmcc_fornitore = Scheda_ssss_fornitore = Scheda_deposito = 0;
        // Tested after the reset, so the request is dropped even if no form came back. The values
        // are not checked here: chosen from the menu with nothing requested, the item calls
        // Preimposta with an empty article and five zeros, and the form has to accept that.
        if (f)
            f->Preimposta(articolo, mmcc, ssss, mmcc_for, ssss_for, deposito);
    });
    m.Registra_gestore(QStringLiteral("SSFATXNUM"), [] { Apertura_comune(FM_SSFATXNUM, QStringLiteral("SSFATXNUM")); });
    m.Registra_gestore(QStringLiteral("SSRICXNUM"), [] { Apertura_comune(FM_SSRICXNUM, QStringLiteral("SSRICXNUM")); });
    m.Registra_gestore(QStringLiteral("SSORDCNUM"), [] { Apertura_comune(FM_SSORDCNUM, QStringLiteral("SSORDCNUM")); });
    m.Registra_gestore(QStringLiteral("SSORDFNUM"), [] { Apertura_comune(FM_SSORDFNUM, QStringLiteral("SSORDFNUM")); });
    m.Registra_gestore(QStringLiteral("SSORDCTOT"), [] { Apertura_comune(FM_SSORDCTOT, QStringLiteral("SSORDCTOT")); });
    // FM_SSORDFTOT has no include of its own name, while its twin SSORDCTOT does.
    m.Registra_gestore(QStringLiteral("SSORDFTOT"), [] { Apertura_comune(FM_SSORDFTOT, QStringLiteral("SSORDFTOT")); });
    m.Registra_gestore(QStringLiteral("SSORDFSCA"), [] { Apertura_comune(FM_SSORDFSCA, QStringLiteral("SSORDFSCA")); });
    // The confirmations of customer orders; handed the orders the web-orders
    // import left in _WEBOSTA (Rec_documento 1), or one order to print again.
    m.Registra_gestore(QStringLiteral("SSORDCCOR"), [] {
        // Same pattern as the article card, but the request lives in the menu form and not in
        // separate variables.
        bool aperta = false;
        TFM_SSORDCCOR *f = Apertura_comune(FM_SSORDCCOR, QStringLiteral("SSORDCCOR"), true, &aperta);
        // FM_MENU is tested here because the next step dereferences it. If it is missing or the
        // form was not opened, the handler stops with the request still in place.
        if (!FM_MENU || !aperta)
            return;
        // A reference, not a copy: the zeros written below must reach the menu's own record, or
        // the same order would be printed again at the next opening.
        Richieste_menu &r = FM_MENU->Richieste;
        // Taken before the reset, since the choice further down depends on the values as they were
        // requested.
        const int web = r.Rec_documento, numero = r.Num_ristampa, causale = r.Causale_ristampa;
        // The three fields are cleared together, including those the branch below will not use, so
        // no half of an old request can combine with a new one. A number left from one request and
        // a reason from another would otherwise pass the test for a reprint.
        r.Rec_documento = r.Num_ristampa = r.Causale_ristampa = 0;
        // Placed after the reset: with no form to serve it, the request is discarded and not kept
        // for later.
        if (!f)
            return;
        // The web orders win over a reprint. With Rec_documento 1, number 250 and reason 3,
        // Ordini_web runs and the reprint is dropped. With 0, 250 and 3, Ristampa_ordine(250, 3)
        // runs. With 0, 250 and 0, or with all three at zero as in a plain menu choice, neither
        // runs and the form just stays open.
        if (web == 1)
            f->Ordini_web();
        else if (numero > 0 && causale > 0)
            f->Ristampa_ordine(numero, causale);
    });
    // Unlike SSORDCCOR, this one takes no request from FM_MENU->Richieste, so values left there
    // are neither used nor cleared.
    m.Registra_gestore(QStringLiteral("SSORDFCOR"), [] { Apertura_comune(FM_SSORDFCOR, QStringLiteral("SSORDFCOR")); });
    m.Registra_gestore(QStringLiteral("SSORDCXCLI"),
                       [] { Apertura_comune(FM_SSORDCXCLI, QStringLiteral("SSORDCXCLI")); });
    // This form and FM_SSORDFXART below lack an include of their own, while their counterparts
    // SSORDCXCLI and SSORDCXART have one each.
    m.Registra_gestore(QStringLiteral("SSORDFXFOR"),
                       [] { Apertura_comune(FM_SSORDFXFOR, QStringLiteral("SSORDFXFOR")); });
    m.Registra_gestore(QStringLiteral("SSORDCXART"),
                       [] { Apertura_comune(FM_SSORDCXART, QStringLiteral("SSORDCXART")); });
    m.Registra_gestore(QStringLiteral("SSORDFXART"),
                       [] { Apertura_comune(FM_SSORDFXART, QStringLiteral("SSORDFXART")); });
    m.Registra_gestore(QStringLiteral("SSFATRIE"), [] { Apertura_comune(FM_SSFATRIE, QStringLiteral("SSFATRIE")); });
    m.Registra_gestore(QStringLiteral("SSFATXBAR"), [] { Apertura_comune(FM_SSFATXBAR, QStringLiteral("SSFATXBAR")); });
    m.Registra_gestore(QStringLiteral("SSFATXDIF"), [] { Apertura_comune(FM_SSFATXDIF, QStringLiteral("SSFATXDIF")); });
    m.Registra_gestore(QStringLiteral("SSFATXSIG"), [] { Apertura_comune(FM_SSFATXSIG, QStringLiteral("SSFATXSIG")); });
    // The one code here written wholly in lower case, and the form behind it is FM_SSAGEANA. Keep
    // the case as it is in both literals: QString compares case-sensitively by default.
    m.Registra_gestore(QStringLiteral("sslisage"), [] { Apertura_comune(FM_SSAGEANA, QStringLiteral("sslisage")); });
    m.Registra_gestore(QStringLiteral("SSAGECLP"), [] { Apertura_comune(FM_SSAGECLP, QStringLiteral("SSAGECLP")); });
    m.Registra_gestore(QStringLiteral("SSAGEIRI"), [] { Apertura_comune(FM_SSAGEIRI, QStringLiteral("SSAGEIRI")); });
    m.Registra_gestore(QStringLiteral("SSAGEETI"), [] { Apertura_comune(FM_SSAGEETI, QStringLiteral("SSAGEETI")); });
    // The MT_ prefix belongs to the item code alone; the form is FM_GESMAT.
    m.Registra_gestore(QStringLiteral("MT_GESMAT"), [] { Apertura_comune(FM_GESMAT, QStringLiteral("MT_GESMAT")); });
    m.Registra_gestore(QStringLiteral("SSAGEMAT"), [] { Apertura_comune(FM_SSAGEMAT, QStringLiteral("SSAGEMAT")); });
    m.Registra_gestore(QStringLiteral("SSAGEPRO"), [] { Apertura_comune(FM_SSAGEPRO, QStringLiteral("SSAGEPRO")); });
    m.Registra_gestore(QStringLiteral("SSVETANA"), [] { Apertura_comune(FM_SSVETANA, QStringLiteral("SSVETANA")); });
    m.Registra_gestore(QStringLiteral("SSVETCON"), [] { Apertura_comune(FM_SSVETCON, QStringLiteral("SSVETCON")); });
    // From here to SECONAGIM come batch jobs again. SEORDCAGIMAR, whose name matches SEORDCAGIMME
    // below, was registered much earlier with the first group, so a change to the whole family has
    // to touch both places.
    m.Registra_gestore(QStringLiteral("SEORDFAGORAR"),
                       [] { Apertura_comune(FM_SEORDFAGORAR, QStringLiteral("SEORDFAGORAR")); });
    m.Registra_gestore(QStringLiteral("SEORDCAGIMME"),
                       [] { Apertura_comune(FM_SEORDCAGIMME, QStringLiteral("SEORDCAGIMME")); });
    m.Registra_gestore(QStringLiteral("SEORDFAGORME"),
                       [] { Apertura_comune(FM_SEORDFAGORME, QStringLiteral("SEORDFAGORME")); });
    // The SEARTV and SEMEZV codes differ only in their last letters and are spread over this
    // stretch. Each has its own form, so check the ending on both sides of the call when copying a
    // line.
    m.Registra_gestore(QStringLiteral("SEARTVCI"), [] { Apertura_comune(FM_SEARTVCI, QStringLiteral("SEARTVCI")); });
    m.Registra_gestore(QStringLiteral("SEARTVCA"), [] { Apertura_comune(FM_SEARTVCA, QStringLiteral("SEARTVCA")); });
    m.Registra_gestore(QStringLiteral("SEAGEMPA"), [] { Apertura_comune(FM_SEAGEMPA, QStringLiteral("SEAGEMPA")); });
    m.Registra_gestore(QStringLiteral("SEARTACEAN"),
                       [] { Apertura_comune(FM_SEARTACEAN, QStringLiteral("SEARTACEAN")); });
    m.Registra_gestore(QStringLiteral("SEARTEMAIL"),
                       [] { Apertura_comune(FM_SEARTEMAIL, QStringLiteral("SEARTEMAIL")); });
    m.Registra_gestore(QStringLiteral("SECLIPVC"), [] { Apertura_comune(FM_SECLIPVC, QStringLiteral("SECLIPVC")); });
    m.Registra_gestore(QStringLiteral("SEARVEGI"), [] { Apertura_comune(FM_SEARVEGI, QStringLiteral("SEARVEGI")); });
    // The AZZPRO and AGP entries, for SEART and SEMEZ, use four forms with no include of their own
    // names. They are separate items, and nothing here makes one run before another.
    m.Registra_gestore(QStringLiteral("SEARTAZZPRO"),
                       [] { Apertura_comune(FM_SEARTAZZPRO, QStringLiteral("SEARTAZZPRO")); });
    m.Registra_gestore(QStringLiteral("SEARTAGP"), [] { Apertura_comune(FM_SEARTAGP, QStringLiteral("SEARTAGP")); });
    m.Registra_gestore(QStringLiteral("SEMEZAZZPRO"),
                       [] { Apertura_comune(FM_SEMEZAZZPRO, QStringLiteral("SEMEZAZZPRO")); });
    m.Registra_gestore(QStringLiteral("SEMEZAGP"), [] { Apertura_comune(FM_SEMEZAGP, QStringLiteral("SEMEZAGP")); });
    // Neither this form nor FM_SEARTRCU below has an include named after it.
    m.Registra_gestore(QStringLiteral("SEORDFRICO"),
                       [] { Apertura_comune(FM_SEORDFRICO, QStringLiteral("SEORDFRICO")); });
    m.Registra_gestore(QStringLiteral("SEARTRCU"), [] { Apertura_comune(FM_SEARTRCU, QStringLiteral("SEARTRCU")); });
    // Two items and two forms, one for SEORDC and one for SEORDF. The code passed on does not
    // choose between them: the form named in the call does.
    m.Registra_gestore(QStringLiteral("SEORDCELIM"),
                       [] { Apertura_comune(FM_SEORDCELIM, QStringLiteral("SEORDCELIM")); });
    m.Registra_gestore(QStringLiteral("SEORDFELIM"),
                       [] { Apertura_comune(FM_SEORDFELIM, QStringLiteral("SEORDFELIM")); });
    m.Registra_gestore(QStringLiteral("SEORDFCAR"), [] { Apertura_comune(FM_SEORDFCAR, QStringLiteral("SEORDFCAR")); });
    m.Registra_gestore(QStringLiteral("SEMOVFOR"), [] { Apertura_comune(FM_SEMOVFOR, QStringLiteral("SEMOVFOR")); });
    m.Registra_gestore(QStringLiteral("SEFATVER"), [] { Apertura_comune(FM_SEFATVER, QStringLiteral("SEFATVER")); });
    m.Registra_gestore(QStringLiteral("SEARTCHECK"),
                       [] { Apertura_comune(FM_SEARTCHECK, QStringLiteral("SEARTCHECK")); });
    m.Registra_gestore(QStringLiteral("SEARTVLI"), [] { Apertura_comune(FM_SEARTVLI, QStringLiteral("SEARTVLI")); });
    m.Registra_gestore(QStringLiteral("SEARGEAR"), [] { Apertura_comune(FM_SEARGEAR, QStringLiteral("SEARGEAR")); });
    m.Registra_gestore(QStringLiteral("SEARTVSL"), [] { Apertura_comune(FM_SEARTVSL, QStringLiteral("SEARTVSL")); });
    m.Registra_gestore(QStringLiteral("SEMEZVCI"), [] { Apertura_comune(FM_SEMEZVCI, QStringLiteral("SEMEZVCI")); });
    m.Registra_gestore(QStringLiteral("SEMEZVLI"), [] { Apertura_comune(FM_SEMEZVLI, QStringLiteral("SEMEZVLI")); });
    m.Registra_gestore(QStringLiteral("SECONAGIM"), [] { Apertura_comune(FM_SECONAGIM, QStringLiteral("SECONAGIM")); });
    // A single report form between the batch entries; its header is under reports/riepiloghi.
    m.Registra_gestore(QStringLiteral("SSCLIDEPART"),
                       [] { Apertura_comune(FM_SSCLIDEPART, QStringLiteral("SSCLIDEPART")); });
    // Four separate forms follow, AZZ and AGG for FAT and then for DEP. AZZ and AGG differ by two
    // letters and the calls are otherwise alike, so a slip between them would compile and open the
    // wrong job.
    m.Registra_gestore(QStringLiteral("SECLIAZZFAT"),
                       [] { Apertura_comune(FM_SECLIAZZFAT, QStringLiteral("SECLIAZZFAT")); });
    m.Registra_gestore(QStringLiteral("SECLIAGGFAT"),
                       [] { Apertura_comune(FM_SECLIAGGFAT, QStringLiteral("SECLIAGGFAT")); });
    m.Registra_gestore(QStringLiteral("SECLIAZZDEP"),
                       [] { Apertura_comune(FM_SECLIAZZDEP, QStringLiteral("SECLIAZZDEP")); });
    m.Registra_gestore(QStringLiteral("SECLIAGGDEP"),
                       [] { Apertura_comune(FM_SECLIAGGDEP, QStringLiteral("SECLIAGGDEP")); });
    // The three INVLET items have a form each, yet the includes hold one header with that ending,
    // u_ssinvlet.h, found under batch/ although the codes begin with SS.
    m.Registra_gestore(QStringLiteral("SSCLIINVLET"),
                       [] { Apertura_comune(FM_SSCLIINVLET, QStringLiteral("SSCLIINVLET")); });
    m.Registra_gestore(QStringLiteral("SSAGEINVLET"),
                       [] { Apertura_comune(FM_SSAGEINVLET, QStringLiteral("SSAGEINVLET")); });
    // Last of the entries with a form to itself. The loop after it builds each handler with its
    // own QString copy of the code, because the loop variable is gone by the time an item is
    // chosen.
    m.Registra_gestore(QStringLiteral("SSFORINVLET"),
                       [] { Apertura_comune(FM_SSFORINVLET, QStringLiteral("SSFORINVLET")); });
    // One form for the item of the job sheets and the one of the coupons.
    for (const char *voce : {"SEOFFAGIMAR", "SETAGAGIMAR"})
        m.Registra_gestore(QString::fromLatin1(voce),
                           [v = QString::fromLatin1(voce)] { Apertura_comune(FM_SEOFFAGIMAR, v); });
}

} // namespace vorn
