// Menu handlers of the document forms.
#include "app/apertura_form.h"
#include "documents/banco/u_gesric.h"
#include "documents/banco/u_gesvfb.h"
#include "documents/fornitori/u_gesfof.h"
#include "documents/fornitori/u_gesorf.h"
#include "documents/magazzino/u_gaassfat.h"
#include "documents/magazzino/u_gescam.h"
#include "documents/magazzino/u_gesdis.h"
#include "documents/magazzino/u_gesmov.h"
#include "documents/magazzino/u_gesmovimb.h"
#include "documents/magazzino/u_gesres.h"
#include "documents/ordini/u_gesorc.h"
#include "documents/ordini/u_gespre.h"
#include "documents/ordini/u_gestra.h"
#include "documents/vendite/gesfat_cliente.h"
#include "documents/vendite/gesfat_comandi.h"
#include "documents/vendite/gesfat_fonti.h"
#include "documents/vendite/u_gesddt.h"
#include "documents/vendite/u_gesfat.h"
#include "documents/vendite/u_gesftr.h"
#include "einvoice/u_segendpa.h"
#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/registrazioni/base/movimenti_imballi.h"
#include "lists/u_riepilogoimpord.h"
#include "platform/ui/controls.h"
#include "reports/per_numero/u_ssddtris.h"
#include "reports/per_numero/u_ssfatris.h"
#include "workshop/u_gesoff.h"
#include "workshop/u_gestag.h"

#include <QAction>

namespace vorn {

namespace {

// Ctrl+A on a document line: the article form on the line's article.
void Apri_articolo_menu(TFM_MENU &m, int record)
{
    m.Richieste.Rec_articolo = record;
    m.Clic_voce(QStringLiteral("gesart"));
}

// The customers' or suppliers' form on a record (-1 a new one), as a
// document form asks; the record saved there, 0 when none.
int Apri_anagrafica_menu(TFM_MENU &m, const QString &voce, int record, const QStringList &dati = {})
{
    // -2: a new customer prefilled with the fifteen texts.
    for (int i = 0; i < 15; ++i)
        m.Richieste.Dati_nuovo_cliente[i] = dati.value(i);
    m.Richieste.Rec_clifor = record;
    m.Richieste.Rec_clifor_salvato = 0;
    m.Clic_voce(voce);
    const int salvato = m.Richieste.Rec_clifor_salvato;
    m.Richieste.Rec_clifor_salvato = 0;
    return salvato;
}

// The statement of account of a customer.
void Apri_estratto_conto_menu(TFM_MENU &m, int mmcc, int ssss)
{
    Scheda_mmcc_cliente = mmcc;
    Scheda_ssss_cliente = ssss;
    m.Clic_voce(QStringLiteral("SSFATEST"));
}

// The article's card, when the menu offers it: on a deposit (0 all), for
// a customer or a supplier (0 none).
void Apri_scheda_articolo_menu(TFM_MENU &m, const QString &codice, int deposito, int mmcc, int ssss,
                               bool fornitore = false)
{
    QAction *voce = m.Voce(QStringLiteral("SSMOVSART"));
    if (!voce || !m.Voce_visibile(QStringLiteral("SSMOVSART")) || !voce->isEnabled())
        return;
    Scheda_articolo = codice;
    Scheda_deposito = deposito;
    (fornitore ? Scheda_mmcc_fornitore : Scheda_mmcc_cliente) = mmcc;
    (fornitore ? Scheda_ssss_fornitore : Scheda_ssss_cliente) = ssss;
    m.Clic_voce(QStringLiteral("SSMOVSART"));
}

// A document form's reprint: number and causal handed to the reprint item.
std::function<void(int, int)> Ristampa_menu(TFM_MENU &m, const QString &voce)
{
    return [&m, voce](int numero, int causale) {
        m.Richieste.Num_ristampa = numero;
        m.Richieste.Causale_ristampa = causale;
        m.Clic_voce(voce);
    };
}

// The stored document a list or another form handed over (0 none),
// taken from the menu's requests.
int Documento_richiesto()
{
    const int record = FM_MENU->Richieste.Rec_documento;
    FM_MENU->Richieste.Rec_documento = 0;
    return record;
}

// Ctrl+A on a line of a workshop form: the article form on the line's
// article; the line panel's side views and the customer buttons.
void Collega_viste_officina(TFM_MENU &m, WorkshopDocumentForm *f)
{
    f->Apri_articolo = [&m](int record) { Apri_articolo_menu(m, record); };
    f->Apri_riepilogo = [f](const QString &codice, const QString &tipo, const QString &data, int genere) {
        Apri_riepilogo_impegnato_ordinato(codice, tipo, data, genere, f->SB_INFO);
    };
    f->Apri_scheda_articolo = [&m](const QString &codice, int deposito, int mmcc, int ssss) {
        Apri_scheda_articolo_menu(m, codice, deposito, mmcc, ssss);
    };
    f->Apri_cliente = [&m](int record) { return Apri_anagrafica_menu(m, QStringLiteral("gescli"), record); };
}

// The invoice form's requests through the main menu: Ctrl+A on a line, the
// reprint, the customer form, the statement of account, the article's card
// and its order summaries.
void Collega_fattura(TFM_MENU &m, TFM_GESFAT *f)
{
    // Ctrl+A on a line and the reprint go through the main menu.
    if (!f->Comandi().Apri_articolo) {
        f->Comandi().Apri_articolo = [&m](int record) { Apri_articolo_menu(m, record); };
        f->Comandi().Ristampa = Ristampa_menu(m, QStringLiteral("SSFATRIS"));
    }
    // The customer form, the statement of account, the article's card
    // and its order summaries.
    if (!f->Cliente().Apri_cliente) {
        Cliente_gesfat &c = f->Cliente();
        c.Apri_cliente = [&m](int record) { return Apri_anagrafica_menu(m, QStringLiteral("gescli"), record); };
        c.Apri_estratto_conto = [&m](int mmcc, int ssss) { Apri_estratto_conto_menu(m, mmcc, ssss); };
        c.Apri_scheda_articolo = [&m](const QString &codice, int deposito, int mmcc, int ssss) {
            Apri_scheda_articolo_menu(m, codice, deposito, mmcc, ssss);
        };
        // Campaigns (3) are those running on the invoice's date.
        c.Apri_riepilogo = [f](const QString &codice, const QString &tipo, int genere) {
            const QString data = genere == 3 ? f->ME_DATA->date().toString(QStringLiteral("dd.MM.yyyy")) : QString();
            Apri_riepilogo_impegnato_ordinato(codice, tipo, data, genere, f->SB_INFO);
        };
    }
}

// An invoice asked modally by another form; the form's line buffer must be
// free, so not while the invoice form is open.
void Fattura_modale(TFM_MENU &m)
{
    Richieste_menu &r = m.Richieste;
    if (!m.Voce_visibile(QStringLiteral("gesfat")))
        return;
    if (FM_GESFAT) {
        r.Rec_documento = 0;
        r.Documento_modale = false;
        Mostra_messaggio(
            QStringLiteral("ATTENZIONE !\n\nLa Gestione Fatture è già aperta.\n\nPer eseguire l'operazione "
                           "richiesta è necessario\nchiudere la Gestione Fattura perchè verrà aperta\n"
                           "in modalità esclusiva dal programma chiamante."));
        return;
    }
    if (Verifica_apertura_form(true))
        return;
    const int record = r.Rec_documento;
    Apertura_modale_contata(FM_GESFAT, [&m, record](TFM_GESFAT &f) {
        f.Rec_da_caricare = uint32_t(record);
        Colore_richiesta(f.PANEL_FAT);
        QPalette p = f.TB_TASTI->palette();
        p.setColor(QPalette::Window, Qt::yellow);
        f.TB_TASTI->setPalette(p);
        f.TB_TASTI->setAutoFillBackground(true);
        Collega_fattura(m, &f);
    });
    if (FM_MENU) {
        FM_MENU->Richieste.Rec_documento = 0;
        FM_MENU->Richieste.Documento_modale = false;
    }
}

} // namespace

void Apri_fatturazione_differita()
{
    Apertura_comune(FM_GESFTR, QStringLiteral("gesftr"));
}

void Registra_form_documenti(TFM_MENU &m)
{
    m.Registra_gestore(QStringLiteral("gesmov"), [] {
        bool aperta = false;
        TFM_GESMOV *f = Apertura_comune(FM_GESMOV, QStringLiteral("gesmov"), true, &aperta);
        if (!FM_MENU || !aperta)
            return;
        // Ctrl+A on a line: the article form on the line's article.
        if (f)
            f->Apri_articolo = [](uint32_t record) {
                if (!FM_MENU)
                    return;
                FM_MENU->Richieste.Rec_articolo = int(record);
                FM_MENU->Clic_voce(QStringLiteral("gesart"));
            };
        if (f && !f->Apri_anagrafica)
            f->Apri_anagrafica = [&m = *FM_MENU](bool cliente, int record) {
                return Apri_anagrafica_menu(m, cliente ? QStringLiteral("gescli") : QStringLiteral("gesfor"), record);
            };
        if (f && !f->Apri_riepilogo) {
            f->Apri_riepilogo = [f](const QString &codice, const QString &tipo, const QString &data, int genere) {
                Apri_riepilogo_impegnato_ordinato(codice, tipo, data, genere, f->SB_INFO);
            };
            f->Apri_scheda_articolo = [&m = *FM_MENU](const QString &codice, int deposito, int mmcc, int ssss,
                                                      bool fornitore) {
                Apri_scheda_articolo_menu(m, codice, deposito, mmcc, ssss, fornitore);
            };
        }
        // A stored movement handed over by a list or another form.
        const int record = Documento_richiesto();
        if (f && record > 0) {
            if (f->Caricato)
                Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nLa Gestione dei Movimenti di Carico e Scarico è "
                                                "già\naperta in modifica di un'altro documento.\n\nImpossibile "
                                                "eseguire l'operazione richiesta."));
            else
                f->Carica_dati(uint32_t(record));
        }
        // A job sheet handed over for its unload or retail sale.
        Richieste_menu &r = FM_MENU->Richieste;
        const int scheda = r.Num_scheda_officina, causale_scheda = r.Causale_scheda_officina;
        r.Num_scheda_officina = r.Causale_scheda_officina = 0;
        if (!f || scheda <= 0 || causale_scheda <= 0)
            return;
        if (f->Caricato)
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nLa Gestione dei Movimenti è già aperta\nin modifica di "
                                            "un'altro documento.\n\nImpossibile eseguire l'operazione richiesta."));
        else
            f->Carica_scheda_officina(causale_scheda, uint32_t(scheda));
    });
    m.Registra_gestore(QStringLiteral("GESRES"), [] { Apertura_comune(FM_GESRES, QStringLiteral("GESRES")); });
    m.Registra_gestore(QStringLiteral("MAGAASSFAT"),
                       [] { Apertura_comune(FM_GAASSFAT, QStringLiteral("MAGAASSFAT")); });
    m.Registra_gestore(QStringLiteral("MAGESDIS"), [] { Apertura_comune(FM_GESDIS, QStringLiteral("MAGESDIS")); });
    m.Registra_gestore(QStringLiteral("GESCAM"), [] {
        TFM_GESCAM *f = Apertura_comune(FM_GESCAM, QStringLiteral("GESCAM"));
        if (f && FM_MENU && !f->Apri_cliente) {
            f->Apri_cliente = [&m = *FM_MENU](int record) {
                return Apri_anagrafica_menu(m, QStringLiteral("gescli"), record);
            };
            f->Apri_riepilogo = [f](const QString &codice, int genere) {
                Apri_riepilogo_impegnato_ordinato(codice, QStringLiteral("A"), QString(), genere, f->SB_INFO);
            };
            f->Apri_scheda_articolo = [&m = *FM_MENU](const QString &codice, int mmcc, int ssss) {
                Apri_scheda_articolo_menu(m, codice, 0, mmcc, ssss);
            };
        }
    });
    m.Registra_gestore(QStringLiteral("GESTRA"), [] {
        TFM_GESTRA *f = Apertura_comune(FM_GESTRA, QStringLiteral("GESTRA"));
        QAction *ordini = FM_MENU ? FM_MENU->Voce(QStringLiteral("gesorc")) : nullptr;
        if (!f || f->Genera_ordine || !ordini || !ordini->isEnabled() ||
            !FM_MENU->Voce_visibile(QStringLiteral("gesorc")))
            return;
        // A confirmed trip hands its order to the customer-order form, when
        // the menu offers it.
        f->Genera_ordine = [](int causale, int cliente, int agente, int articolo, int pagamento, int trasferta,
                              double prezzo) {
            if (!FM_MENU)
                return;
            auto &v = FM_MENU->Richieste.Ordine_da_trasferta;
            v.causale = causale;
            v.cliente = cliente;
            v.agente = agente;
            v.articolo = articolo;
            v.pagamento = pagamento;
            v.trasferta = trasferta;
            v.prezzo = prezzo;
            FM_MENU->Clic_voce(QStringLiteral("gesorc"));
        };
    });
    m.Registra_gestore(QStringLiteral("GESVFB"), [] {
        TFM_GESVFB *f = Apertura_comune(FM_GESVFB, QStringLiteral("GESVFB"));
        if (f && FM_MENU && !f->Apri_cliente)
            f->Apri_cliente = [&m = *FM_MENU](int record) {
                return Apri_anagrafica_menu(m, QStringLiteral("gescli"), record);
            };
        if (f && FM_MENU && !f->Apri_articolo)
            f->Apri_articolo = [&m = *FM_MENU](int record) { Apri_articolo_menu(m, record); };
    });
    m.Registra_gestore(QStringLiteral("GESMOVIMB"), [] {
        bool aperta = false;
        TFM_GESMOVIMB *f = Apertura_comune(FM_GESMOVIMB, QStringLiteral("GESMOVIMB"), true, &aperta);
        if (!FM_MENU || !aperta)
            return;
        // A customer's packaging list handed over by the packaging card.
        Richieste_menu &r = FM_MENU->Richieste;
        const QString lista = r.Imballi_lista;
        const int mmcc = r.Imballi_mmcc, ssss = r.Imballi_ssss;
        r.Imballi_lista.clear();
        r.Imballi_mmcc = r.Imballi_ssss = 0;
        if (!f || mmcc <= 0 || ssss <= 0 || lista.trimmed().isEmpty())
            return;
        if (f->Caricato) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nLa Gestione dei Movimenti di Imballo è già\naperta in "
                                            "modifica di un'altro movimento.\n\nImpossibile eseguire l'operazione "
                                            "richiesta."));
            return;
        }
        f->Nuovo();
        f->CB_TIPO->setCurrentIndex(2);
        f->AE_MMCC->setValue(mmcc);
        f->AE_SSSS->setValue(ssss);
        f->Uscita_sottoconto();
        f->Genera_Movimento_Imballi(lista);
    });
    m.Registra_gestore(QStringLiteral("gesftr"), [] { Apri_fatturazione_differita(); });
    m.Registra_gestore(QStringLiteral("gesddt"), [] {
        bool aperta = false;
        TFM_GESDDT *f = Apertura_comune(FM_GESDDT, QStringLiteral("gesddt"), true, &aperta);
        if (!FM_MENU || !aperta)
            return;
        if (f && !f->Apri_anagrafica)
            f->Apri_anagrafica = [&m = *FM_MENU](bool cliente, int record) {
                return Apri_anagrafica_menu(m, cliente ? QStringLiteral("gescli") : QStringLiteral("gesfor"), record);
            };
        if (f && !f->Apri_articolo)
            f->Apri_articolo = [&m = *FM_MENU](int record) { Apri_articolo_menu(m, record); };
        if (f && !f->Ristampa)
            f->Ristampa = Ristampa_menu(*FM_MENU, QStringLiteral("SSDDTRIS"));
        if (f && !f->Apri_estratto_conto)
            f->Apri_estratto_conto = [&m = *FM_MENU](int mmcc, int ssss) { Apri_estratto_conto_menu(m, mmcc, ssss); };
        // The line panel's side views.
        if (f && !f->Apri_riepilogo) {
            f->Apri_riepilogo = [f](const QString &codice, const QString &tipo, const QString &data, int genere) {
                Apri_riepilogo_impegnato_ordinato(codice, tipo, data, genere, f->SB_INFO);
            };
            f->Apri_scheda_articolo = [&m = *FM_MENU](const QString &codice, int deposito, int mmcc, int ssss) {
                Apri_scheda_articolo_menu(m, codice, deposito, mmcc, ssss);
            };
        }
        // A stored transport document handed over by a list or another form;
        // a document being changed is not dropped for it.
        const int record = Documento_richiesto();
        if (!f || record <= 0)
            return;
        if (f->Caricato)
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nLa Gestione dei Documenti di Trasporto è già\n"
                                            "aperta in modifica di un'altro documento.\n\nImpossibile eseguire "
                                            "l'operazione richiesta."));
        else
            f->Carica_dati(uint32_t(record));
    });
    m.Registra_gestore(QStringLiteral("gesorf"), [] {
        TFM_GESORF *f = Apertura_comune(FM_GESORF, QStringLiteral("gesorf"));
        if (f && FM_MENU && !f->Apri_articolo) {
            TFM_MENU &m = *FM_MENU;
            f->Apri_articolo = [&m](int record) { Apri_articolo_menu(m, record); };
            f->Apri_fornitore = [&m](int record) { return Apri_anagrafica_menu(m, QStringLiteral("gesfor"), record); };
            f->Apri_riepilogo = [f](const QString &codice, const QString &tipo, const QString &data, int genere) {
                Apri_riepilogo_impegnato_ordinato(codice, tipo, data, genere, f->SB_INFO);
            };
            // The card limited to the order's supplier when one is given.
            f->Apri_scheda_articolo = [&m](const QString &codice, int mmcc, int ssss) {
                Scheda_mmcc_fornitore = mmcc;
                Scheda_ssss_fornitore = ssss;
                Apri_scheda_articolo_menu(m, codice, 0, 0, 0);
            };
        }
    });
    m.Registra_gestore(QStringLiteral("gesorc"), [] {
        bool aperta = false;
        TFM_GESORC *f = Apertura_comune(FM_GESORC, QStringLiteral("gesorc"), true, &aperta);
        if (!FM_MENU || !aperta)
            return;
        if (f && !f->Apri_riepilogo) {
            // The line grid's side views through the menu and the lists.
            TFM_MENU &m = *FM_MENU;
            f->Apri_articolo = [&m](int record) { Apri_articolo_menu(m, record); };
            f->Apri_scheda_articolo = [&m](const QString &codice, int mmcc, int ssss) {
                Apri_scheda_articolo_menu(m, codice, 0, mmcc, ssss);
            };
            f->Apri_cliente = [&m](int record) { return Apri_anagrafica_menu(m, QStringLiteral("gescli"), record); };
            f->Apri_nuovo_cliente = [&m](const QStringList &dati) {
                return Apri_anagrafica_menu(m, QStringLiteral("gescli"), -2, dati);
            };
            f->Apri_estratto_conto = [&m](int mmcc, int ssss) { Apri_estratto_conto_menu(m, mmcc, ssss); };
            f->Apri_riepilogo = [f](const QString &codice, const QString &tipo, const QString &data, int genere) {
                Apri_riepilogo_impegnato_ordinato(codice, tipo, data, genere, f->SB_INFO);
            };
        }
        if (f && !f->Ristampa)
            f->Ristampa = Ristampa_menu(*FM_MENU, QStringLiteral("SSORDCCOR"));
        // An order prefilled by the trips form: built once, the block's
        // integers cleared (its price is written anew by every request).
        auto &viaggio = FM_MENU->Richieste.Ordine_da_trasferta;
        if (f && viaggio.causale > 0 && viaggio.cliente > 0 && viaggio.articolo > 0 && viaggio.trasferta > 0) {
            f->Ordine_da_trasferta({.causale = viaggio.causale,
                                    .cliente = viaggio.cliente,
                                    .agente = viaggio.agente,
                                    .articolo = viaggio.articolo,
                                    .pagamento = viaggio.pagamento,
                                    .trasferta = viaggio.trasferta,
                                    .prezzo = viaggio.prezzo});
            viaggio.causale = viaggio.cliente = viaggio.agente = viaggio.articolo = viaggio.pagamento =
                viaggio.trasferta = 0;
        }
        // A stored order handed over by a list or another form; an order
        // being changed is not dropped for it.
        const int record = Documento_richiesto();
        if (!f || record <= 0)
            return;
        if (f->Caricato)
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nLa Gestione Ordini Clienti è già aperta\nin modifica "
                                            "di un'altro documento.\n\nImpossibile eseguire l'operazione richiesta."));
        else
            f->Carica_dati(uint32_t(record));
    });
    m.Registra_gestore(QStringLiteral("gesric"), [] {
        bool aperta = false;
        TFM_GESRIC *f = Apertura_comune(FM_GESRIC, QStringLiteral("gesric"), true, &aperta);
        if (!FM_MENU || !aperta)
            return;
        TFM_MENU &m = *FM_MENU;
        // The customer and article forms from the header and the lines.
        if (f && !f->Apri_cliente) {
            f->Apri_cliente = [&m](int record) { return Apri_anagrafica_menu(m, QStringLiteral("gescli"), record); };
            f->Apri_articolo = [&m](int record) { Apri_articolo_menu(m, record); };
        }
        // The line panel's side views.
        if (f && !f->Apri_riepilogo) {
            f->Apri_riepilogo = [f](const QString &codice, const QString &tipo, const QString &data, int genere) {
                Apri_riepilogo_impegnato_ordinato(codice, tipo, data, genere, f->SB_INFO);
            };
            f->Apri_scheda_articolo = [&m](const QString &codice, int deposito, int mmcc, int ssss) {
                Apri_scheda_articolo_menu(m, codice, deposito, mmcc, ssss);
            };
        }
        const QString occupata =
            QStringLiteral("ATTENZIONE !\n\nLa Gestione delle Ricevute è già aperta\nin modifica di "
                           "un'altro documento.\n\nImpossibile eseguire l'operazione richiesta.");
        // A stored receipt handed over by a list or another form.
        Richieste_menu &r = m.Richieste;
        const int documento = r.Rec_documento;
        r.Rec_documento = 0;
        if (f && documento > 0) {
            if (f->Caricato)
                Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nLa Gestione delle Ricevute Fiscali è già\naperta in "
                                                "modifica di un'altro documento.\n\nImpossibile eseguire "
                                                "l'operazione richiesta."));
            else
                f->Carica_dati(uint32_t(documento));
        }
        // A job sheet handed over for its receipt.
        const int scheda = r.Num_scheda_officina, causale = r.Causale_scheda_officina;
        r.Num_scheda_officina = r.Causale_scheda_officina = 0;
        if (!f || scheda <= 0 || causale <= 0)
            return;
        if (f->Caricato)
            Mostra_messaggio(occupata);
        else
            f->Consegna_scheda_officina(causale, uint32_t(scheda));
    });
    m.Registra_gestore(QStringLiteral("GESPRE"), [] {
        TFM_GESPRE *f = Apertura_comune(FM_GESPRE, QStringLiteral("GESPRE"));
        // Ctrl+A on a line: the article form on the line's article.
        if (f && FM_MENU && !f->Apri_articolo)
            f->Apri_articolo = [&m = *FM_MENU](int record) { Apri_articolo_menu(m, record); };
        // The customer form and the statement of account, as from orders.
        if (f && FM_MENU && !f->Apri_cliente) {
            f->Apri_cliente = [&m = *FM_MENU](int record) {
                return Apri_anagrafica_menu(m, QStringLiteral("gescli"), record);
            };
            f->Apri_estratto_conto = [&m = *FM_MENU](int mmcc, int ssss) { Apri_estratto_conto_menu(m, mmcc, ssss); };
        }
        // The line panel's side views, as from orders.
        if (f && FM_MENU && !f->Apri_riepilogo) {
            f->Apri_riepilogo = [f](const QString &codice, const QString &tipo, const QString &data, int genere) {
                Apri_riepilogo_impegnato_ordinato(codice, tipo, data, genere, f->SB_INFO);
            };
            f->Apri_scheda_articolo = [&m = *FM_MENU](const QString &codice, int mmcc, int ssss) {
                Apri_scheda_articolo_menu(m, codice, 0, mmcc, ssss);
            };
        }
    });
    m.Registra_gestore(QStringLiteral("GESTAG"), [] {
        TFM_GESTAG *f = Apertura_comune(FM_GESTAG, QStringLiteral("GESTAG"));
        if (!f || !FM_MENU || f->Apri_articolo)
            return;
        Collega_viste_officina(*FM_MENU, f);
    });
    m.Registra_gestore(QStringLiteral("gesoff"), [] {
        bool aperta = false;
        TFM_GESOFF *f = Apertura_comune(FM_GESOFF, QStringLiteral("gesoff"), true, &aperta);
        if (!aperta)
            return;
        // A vehicle sale contract handed over: a new sheet filled from it.
        const int contratto = FM_MENU ? FM_MENU->Richieste.Num_contratto_officina : 0;
        if (FM_MENU)
            FM_MENU->Richieste.Num_contratto_officina = 0;
        if (f && contratto > 0)
            f->Scheda_da_contratto(uint32_t(contratto));
        if (!f || !FM_MENU || f->Consegna)
            return;
        TFM_MENU &m = *FM_MENU;
        Collega_viste_officina(m, f);
        f->Voce_attiva = [&m](const QString &voce) {
            QAction *a = m.Voce(voce);
            return a && m.Voce_visibile(voce) && a->isEnabled();
        };
        // The saved sheet to the invoice or stock-movement form.
        f->Consegna = [&m](const QString &voce, uint32_t scheda, int causale) {
            m.Richieste.Num_scheda_officina = int(scheda);
            m.Richieste.Causale_scheda_officina = causale;
            m.Clic_voce(voce);
        };
        f->Aggiorna_consegne();
    });
    m.Registra_gestore(QStringLiteral("gesofffor"), [] {
        TFM_GESFOF *f = Apertura_comune(FM_GESFOF, QStringLiteral("gesofffor"));
        // Ctrl+A on a line: the article form on the line's article.
        if (f && FM_MENU && !f->Apri_articolo)
            f->Apri_articolo = [&m = *FM_MENU](int record) { Apri_articolo_menu(m, record); };
    });
    m.Registra_gestore(QStringLiteral("SEGENDPA"), [] {
        TFM_SEGENDPA *f = Apertura_comune(FM_SEGENDPA, QStringLiteral("SEGENDPA"));
        if (!f || !FM_MENU || f->Apri_fattura)
            return;
        TFM_MENU &m = *FM_MENU;
        f->Fatture_abilitate = [&m] {
            QAction *voce = m.Voce(QStringLiteral("gesfat"));
            return voce && m.Voce_visibile(QStringLiteral("gesfat")) && voce->isEnabled();
        };
        f->Apri_fattura = [&m](uint32_t record) {
            m.Richieste.Rec_documento = int(record);
            m.Richieste.Documento_modale = true;
            m.Esegui_azione_menu(QStringLiteral("menu_gesfat"));
        };
        f->Apri_cliente = [&m](int record) {
            m.Richieste.Rec_clifor_salvato = 0;
            m.Richieste.Rec_clifor = record;
            m.Clic_voce(QStringLiteral("gescli"));
            const int salvato = m.Richieste.Rec_clifor_salvato;
            m.Richieste.Rec_clifor_salvato = 0;
            return salvato;
        };
    });
    m.Registra_gestore(QStringLiteral("gesfat"), [] {
        if (FM_MENU && FM_MENU->Richieste.Documento_modale && FM_MENU->Richieste.Rec_documento > 0) {
            Fattura_modale(*FM_MENU);
            return;
        }
        bool aperta = false;
        TFM_GESFAT *f = Apertura_comune(FM_GESFAT, QStringLiteral("gesfat"), true, &aperta);
        if (!FM_MENU || !aperta)
            return;
        if (f)
            Collega_fattura(*FM_MENU, f);
        const QString rifiuto = QStringLiteral("ATTENZIONE !\n\nLa Gestione delle Fatture è già aperta\nin modifica "
                                               "di un'altro documento.\n\nImpossibile eseguire l'operazione "
                                               "richiesta.");
        const QString occupata =
            QStringLiteral("ATTENZIONE !\n\nLa Gestione delle Fatture/Note di Credito è già\naperta in modifica di "
                           "un'altro documento.\n\nImpossibile eseguire l'operazione richiesta.");
        Richieste_menu &r = FM_MENU->Richieste;
        // A stored invoice handed over by a list or another form; an invoice
        // being changed is not dropped for it.
        const int record = Documento_richiesto();
        r.Documento_modale = false;
        if (f && record > 0) {
            if (f->Caricato)
                Mostra_messaggio(occupata);
            else
                f->Carica_dati(uint32_t(record));
        }
        // A customer's packaging to invoice; an invoice being changed or
        // entered (lines typed, not saved) is not dropped for it, nor for a
        // job sheet or a contract.
        const int mmcc = r.Imballi_mmcc, ssss = r.Imballi_ssss;
        const QString imballi = r.Imballi_lista;
        r.Imballi_lista.clear();
        r.Imballi_mmcc = r.Imballi_ssss = 0;
        if (f && mmcc > 0 && ssss > 0 && !imballi.trimmed().isEmpty()) {
            if (f->Caricato || f->Righe_in_corso())
                Mostra_messaggio(occupata);
            else
                f->Fonti().Genera_Fattura_Imballi(mmcc, ssss, imballi);
        }
        // A job sheet to invoice, in the causal handed with it.
        const int scheda = r.Num_scheda_officina, causale = r.Causale_scheda_officina;
        r.Num_scheda_officina = r.Causale_scheda_officina = 0;
        if (f && scheda > 0 && causale > 0) {
            if (f->Caricato || f->Righe_in_corso())
                Mostra_messaggio(rifiuto);
            else
                f->Consegna_scheda_officina(causale, uint32_t(scheda));
        }
        // A contract to invoice.
        const int contratto = r.Rec_contratto_fattura, causale_contratto = r.Causale_contratto_fattura;
        const QString filtro = r.Filtro_causali_contratto, filtro_sql = r.Filtro_causali_contratto_sql;
        r.Rec_contratto_fattura = r.Causale_contratto_fattura = 0;
        r.Filtro_causali_contratto.clear();
        r.Filtro_causali_contratto_sql.clear();
        if (f && contratto > 0) {
            if (f->Caricato || f->Righe_in_corso())
                Mostra_messaggio(rifiuto);
            else
                f->Fonti().Passa_contratto(uint32_t(contratto), causale_contratto, filtro, filtro_sql);
        }
    });
    // The reprint of stored documents; with a document form's hand-over the
    // one document is printed and the form closed again.
    auto ristampa = [](Form_ristampa *f, bool aperta) {
        if (!FM_MENU || !aperta)
            return;
        Richieste_menu &r = FM_MENU->Richieste;
        const int numero = r.Num_ristampa, causale = r.Causale_ristampa;
        r.Num_ristampa = r.Causale_ristampa = 0;
        if (f && numero > 0 && causale > 0)
            f->Ristampa_documento(numero, causale);
    };
    m.Registra_gestore(QStringLiteral("SSFATRIS"), [ristampa] {
        bool aperta = false;
        Form_ristampa *f = Apertura_comune(FM_SSFATRIS, QStringLiteral("SSFATRIS"), true, &aperta);
        ristampa(f, aperta);
    });
    m.Registra_gestore(QStringLiteral("SSDDTRIS"), [ristampa] {
        bool aperta = false;
        Form_ristampa *f = Apertura_comune(FM_SSDDTRIS, QStringLiteral("SSDDTRIS"), true, &aperta);
        ristampa(f, aperta);
    });
}

} // namespace vorn
