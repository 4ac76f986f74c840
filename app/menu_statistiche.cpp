// Menu handlers of the analysis forms.
#include "app/apertura_form.h"
#include "app/u_menu.h"
#include "statistics/analisi/u_ssageafo.h"
#include "statistics/analisi/u_ssagered.h"
#include "statistics/analisi/u_ssanalisi.h"
#include "statistics/analisi/u_ssartaca.h"
#include "statistics/analisi/u_ssartafa.h"
#include "statistics/analisi/u_ssartanri.h"
#include "statistics/analisi/u_ssartsof.h"
#include "statistics/analisi/u_ssartstf.h"
#include "statistics/analisi/u_ssartsvq.h"
#include "statistics/analisi/u_ssarturgenze.h"
#include "statistics/analisi/u_sscamanar.h"
#include "statistics/analisi/u_ssclisit.h"
#include "statistics/analisi/u_ssclistpu.h"
#include "statistics/analisi/u_ssmezafa.h"
#include "statistics/analisi/u_ssmovxgio.h"
#include "statistics/analisi/u_ssmovxvrc.h"
#include "statistics/analisi/u_ssordcana.h"
#include "statistics/analisi/u_ssressta.h"
#include "statistics/fatturati/u_ssclifatclassifica.h"
#include "statistics/fatturati/u_ssclifatcodici.h"
#include "statistics/fatturati/u_ssclifatconfronto.h"
#include "statistics/fatturati/u_ssclifatmensile.h"
#include "statistics/fatturati/u_ssclifatpeso.h"
#include "statistics/fatturati/u_ssclifatprodotto.h"
#include "statistics/fatturati/u_ssclifatscheda.h"
#include "statistics/fatturati/u_ssfatanniagecli.h"
#include "statistics/fatturati/u_ssfatanniart.h"
#include "statistics/fatturati/u_ssfatannicli.h"
#include "statistics/fatturati/u_ssfatannicliart.h"
#include "statistics/fatturati/u_ssfatannimobile.h"
#include "statistics/fatturati/u_ssfatxeco.h"

namespace vorn {

// Binds one handler to each item name of the analysis and turnover menu. Nothing opens here: each
// lambda runs when its item is chosen and only then hands Apertura_comune the global FM_ pointer
// of the form and the item name. The lambdas capture nothing, so they read the pointer as it
// stands at that moment, not as it was at registration. Unlike the agents' exchange items, none of
// these checks an area first. A new form needs its header above and one entry here.
void Registra_form_statistiche(TFM_MENU &m)
{
    // The name is written twice, as the key of the handler and as the argument of Apertura_comune.
    // The two agree in every entry of this function, so a rename has to touch both.
    m.Registra_gestore(QStringLiteral("SSANALISI"), [] { Apertura_comune(FM_SSANALISI, QStringLiteral("SSANALISI")); });
    m.Registra_gestore(QStringLiteral("SSFATANNICLI"),
                       [] { Apertura_comune(FM_SSFATANNICLI, QStringLiteral("SSFATANNICLI")); });
    m.Registra_gestore(QStringLiteral("SSARTANRI"), [] { Apertura_comune(FM_SSARTANRI, QStringLiteral("SSARTANRI")); });
    // The item name and the form differ here: SSARTCOS opens FM_SSARTACA. The argument of
    // Apertura_comune follows the item, not the form, so it must not be changed to match the
    // pointer.
    m.Registra_gestore(QStringLiteral("SSARTCOS"), [] { Apertura_comune(FM_SSARTACA, QStringLiteral("SSARTCOS")); });
    m.Registra_gestore(QStringLiteral("SSCAMANAR"), [] { Apertura_comune(FM_SSCAMANAR, QStringLiteral("SSCAMANAR")); });
    m.Registra_gestore(QStringLiteral("SSARTSVQ"), [] { Apertura_comune(FM_SSARTSVQ, QStringLiteral("SSARTSVQ")); });
    m.Registra_gestore(QStringLiteral("SSARTSOF"), [] { Apertura_comune(FM_SSARTSOF, QStringLiteral("SSARTSOF")); });
    // Another pair with different names: the item SSMEZFAT opens FM_SSMEZAFA, and the text passed
    // on is again that of the item.
    m.Registra_gestore(QStringLiteral("SSMEZFAT"), [] { Apertura_comune(FM_SSMEZAFA, QStringLiteral("SSMEZFAT")); });
    m.Registra_gestore(QStringLiteral("SSCLISTPU"), [] { Apertura_comune(FM_SSCLISTPU, QStringLiteral("SSCLISTPU")); });
    m.Registra_gestore(QStringLiteral("SSFATXECO"), [] { Apertura_comune(FM_SSFATXECO, QStringLiteral("SSFATXECO")); });
    m.Registra_gestore(QStringLiteral("SSMOVXGIO"), [] { Apertura_comune(FM_SSMOVXGIO, QStringLiteral("SSMOVXGIO")); });
    m.Registra_gestore(QStringLiteral("SSMOVXVRC"), [] { Apertura_comune(FM_SSMOVXVRC, QStringLiteral("SSMOVXVRC")); });
    // SSARTFAT opens FM_SSARTAFA. The names are close to those of SSARTANRI, SSARTSVQ and
    // SSARTSOF, which do match their forms, so check the pointer and not the pattern when copying
    // a line.
    m.Registra_gestore(QStringLiteral("SSARTFAT"), [] { Apertura_comune(FM_SSARTAFA, QStringLiteral("SSARTFAT")); });
    m.Registra_gestore(QStringLiteral("SSARTURGENZE"),
                       [] { Apertura_comune(FM_SSARTURGENZE, QStringLiteral("SSARTURGENZE")); });
    m.Registra_gestore(QStringLiteral("SSORDCANA"), [] { Apertura_comune(FM_SSORDCANA, QStringLiteral("SSORDCANA")); });
    m.Registra_gestore(QStringLiteral("SSCLIFATSCHEDA"),
                       [] { Apertura_comune(FM_SSCLIFATSCHEDA, QStringLiteral("SSCLIFATSCHEDA")); });
    m.Registra_gestore(QStringLiteral("SSFATANNIMOBILE"),
                       [] { Apertura_comune(FM_SSFATANNIMOBILE, QStringLiteral("SSFATANNIMOBILE")); });
    m.Registra_gestore(QStringLiteral("SSFATANNIAGECLI"),
                       [] { Apertura_comune(FM_SSFATANNIAGECLI, QStringLiteral("SSFATANNIAGECLI")); });
    // This key is a long component name rather than a form name; the form is FM_SSCLIFATCONFRONTO.
    // Item names are data that the users' hidden-item lists hold, so the spelling, final 1
    // included, has to stay as it is.
    m.Registra_gestore(QStringLiteral("Fatturatoaconfrontoconannoprecedente1"), [] {
        Apertura_comune(FM_SSCLIFATCONFRONTO, QStringLiteral("Fatturatoaconfrontoconannoprecedente1"));
    });
    // Same case as the entry above: the long item name leads to FM_SSCLIFATCODICI. Searching the
    // sources for the form's own name finds the pointer here, not the key.
    m.Registra_gestore(QStringLiteral("Fatturatopertipologiadeicodicidimagazzino1"), [] {
        Apertura_comune(FM_SSCLIFATCODICI, QStringLiteral("Fatturatopertipologiadeicodicidimagazzino1"));
    });
    m.Registra_gestore(QStringLiteral("SSCLIFATMENSILE"),
                       [] { Apertura_comune(FM_SSCLIFATMENSILE, QStringLiteral("SSCLIFATMENSILE")); });
    m.Registra_gestore(QStringLiteral("SSRESSTA"), [] { Apertura_comune(FM_SSRESSTA, QStringLiteral("SSRESSTA")); });
    m.Registra_gestore(QStringLiteral("SSAGEAFO"), [] { Apertura_comune(FM_SSAGEAFO, QStringLiteral("SSAGEAFO")); });
    m.Registra_gestore(QStringLiteral("SSAGERED"), [] { Apertura_comune(FM_SSAGERED, QStringLiteral("SSAGERED")); });
    m.Registra_gestore(QStringLiteral("SSCLISIT"), [] { Apertura_comune(FM_SSCLISIT, QStringLiteral("SSCLISIT")); });
    m.Registra_gestore(QStringLiteral("SSFATANNIART"),
                       [] { Apertura_comune(FM_SSFATANNIART, QStringLiteral("SSFATANNIART")); });
    m.Registra_gestore(QStringLiteral("SSFATANNICLIART"),
                       [] { Apertura_comune(FM_SSFATANNICLIART, QStringLiteral("SSFATANNICLIART")); });
    m.Registra_gestore(QStringLiteral("SSCLIFATCLASSIFICA"),
                       [] { Apertura_comune(FM_SSCLIFATCLASSIFICA, QStringLiteral("SSCLIFATCLASSIFICA")); });
    m.Registra_gestore(QStringLiteral("SSCLIFATPESO"),
                       [] { Apertura_comune(FM_SSCLIFATPESO, QStringLiteral("SSCLIFATPESO")); });
    m.Registra_gestore(QStringLiteral("SSARTSTF"), [] { Apertura_comune(FM_SSARTSTF, QStringLiteral("SSARTSTF")); });
    // The order of the registrations does not set the order of the menu, which comes from the
    // table kVoci_menu.
    m.Registra_gestore(QStringLiteral("SSCLIFATPRODOTTO"),
                       [] { Apertura_comune(FM_SSCLIFATPRODOTTO, QStringLiteral("SSCLIFATPRODOTTO")); });
}

} // namespace vorn
