#pragma once
// The main menu TFM_MENU: the application's main window for the whole run.
// It builds the menu bar from the item table, hides the user's items, mirrors
// the most used ones in the side bar, opens the function forms through the
// opening check, keeps the look of the window per user and work area, and
// closes the program in order.

#include "platform/ui/widgets_fwd.h"

#include <QColor>
#include <QHash>
#include <QMainWindow>
#include <QPixmap>
#include <QStringList>

#include <functional>

class QAction;
class QLabel;
class QMenu;
class QTimer;

namespace vorn {

// Open function forms (the counter the function forms keep).
int Form_aperte();

// The opening check before a function form is created: a work area chosen,
// the main data folder set and (when asked) the data revision equal to the
// program's. True when refused (the message has been shown). The counter
// goes up when the form is created (ui::openForm).
bool Verifica_apertura_form(bool verifica_revisione);

// Requests other forms hand over to the menu before triggering an item.
struct Richieste_menu
{
    int Rec_documento = 0;
    bool Documento_modale = false;
    int Num_ristampa = 0, Causale_ristampa = 0;
    int Num_scheda_officina = 0, Causale_scheda_officina = 0;
    // A vehicle contract to invoice (the contract form after its save):
    // its CONTRATT record, the causal (0: the user chooses it) and the
    // causal lookup's filter (empty: the invoice causals).
    int Rec_contratto_fattura = 0, Causale_contratto_fattura = 0;
    QString Filtro_causali_contratto, Filtro_causali_contratto_sql;
    int Num_contratto_officina = 0;
    struct
    {
        int causale = 0, cliente = 0, agente = 0, articolo = 0, pagamento = 0, trasferta = 0;
        double prezzo = 0;
    } Ordine_da_trasferta;
    int Imballi_mmcc = 0, Imballi_ssss = 0;
    QString Imballi_lista;
    int Rec_clifor = 0, Rec_clifor_salvato = 0;
    QString Dati_nuovo_cliente[15];
    int Rec_articolo = 0;
};
extern QString Scheda_articolo;
extern int Scheda_mmcc_cliente, Scheda_ssss_cliente, Scheda_deposito, Scheda_mmcc_fornitore, Scheda_ssss_fornitore;

class Sfondo_menu;

class TFM_MENU : public QMainWindow
{
public:
    explicit TFM_MENU(QWidget *parent = nullptr);
    ~TFM_MENU() override;

    // Show steps: current work area, company, mail and pad settings, look,
    // revisions. Run once by the first show; tests may call it directly.
    void Mostra();
    bool Creazione_riuscita() const { return m_creato; }
    QString Errore_creazione() const { return m_erroreCreazione; }

    // Menu items by name (case-insensitive); null when no such item.
    QAction *Voce(const QString &nome) const;
    bool Voce_visibile(const QString &nome) const;
    // The item opens a form of the program (a handler is registered): an
    // item without one stays greyed.
    bool Voce_con_form(const QString &nome) const;
    // Runs the item's handler as a click does (only while it is enabled).
    void Clic_voce(const QString &nome);
    // Runs the action of that name ("menu_gesfat"); 0 when there is none.
    int Esegui_azione_menu(const QString &nome);
    // The menu item an action stands for.
    static QString Voce_di_azione(const QString &azione);

    // Company data loaded into the globals, status bar and caption. After
    // the record editor's save (campi_rifilati) the status texts are
    // trimmed and the caption is left as it is.
    void Applica_dati_ditta(class Tabella &ditta, bool campi_rifilati = false);
    void Titolo_senza_ditta();
    // Per-user look of the current work area (CONFIG/<user>_MENU.INI).
    void CaricaImpostazioniMenu();
    bool Salva_impostazioni_menu();
    void Ripristina_impostazioni_menu();

    ui::SideBar *Barra() const { return m_barra; }
    ui::StatusBar *Barra_stato() const { return m_stato; }
    QMenu *Menu_formato() const { return m_menuFormato; }
    Sfondo_menu *Sfondo() const { return m_sfondo; }
    // The background and colours as shown.
    struct Aspetto
    {
        bool immagine_propria = false; // a picture file, not the built-in one
        bool estesa = false, centrata = false, nascosta = false;
        QColor inizio{}, fine{}, banda{};
    };
    Aspetto Aspetto_menu() const;
    // A double click on the logo shows a hidden picture again.
    void IMG_LOGODblClick();

    Richieste_menu Richieste;

    // Handlers of the items whose form exists, by upper-case item name. An
    // item with a condition (an option of the installation) is enabled only
    // while the condition holds.
    void Registra_gestore(const QString &voce, std::function<void()> gestore, std::function<bool()> condizione = {});
    // The items with a condition enabled or greyed as it holds now; run when
    // the menu is shown and whenever one of its menus opens.
    void Aggiorna_voci();

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void Crea_menu();
    void Crea_barra();
    void Applica_diritti();
    void Timer2Timer();
    // Up to ten passes over the other windows, last first: shown ones closed, hidden ones freed.
    void Chiudi_finestre();
    QList<QWidget *> Altre_finestre() const;
    void Aggiorna_prezzi();
    void Esegui_gestore(const QString &voce);

    QHash<QString, QAction *> m_voci;
    QHash<QString, std::function<void()>> m_gestori;
    QHash<QString, std::function<bool()>> m_condizioni;
    ui::SideBar *m_barra = nullptr;
    QWidget *m_pannelloBarra = nullptr;
    ui::StatusBar *m_stato = nullptr;
    Sfondo_menu *m_sfondo = nullptr;
    QMenu *m_menuFormato = nullptr;
    QLabel *m_infoFile = nullptr;
    QLabel *m_hotlink = nullptr;
    QLabel *m_logo = nullptr; // IMG_LOGO
    QWidget *m_pnInfo = nullptr;
    QTimer *m_timer2 = nullptr;
    QString m_suggerimento;
    QColor m_coloreBanda;
    bool m_creato = true;
    bool m_mostrato = false;
    QString m_erroreCreazione;
};

extern TFM_MENU *FM_MENU;

// Installs the handlers of the items whose forms are built (menu_form.h).
void Registra_form_menu(TFM_MENU &menu);
void Registra_form_archivi(TFM_MENU &menu);
void Registra_form_browser(TFM_MENU &menu);
void Registra_form_anagrafiche(TFM_MENU &menu);
void Registra_form_documenti(TFM_MENU &menu);
void Registra_form_scambi(TFM_MENU &menu);
void Registra_form_finanza(TFM_MENU &menu);
void Registra_form_distinta(TFM_MENU &menu);
void Registra_form_contratti(TFM_MENU &menu);
void Registra_form_liste(TFM_MENU &menu);
void Registra_form_statistiche(TFM_MENU &menu);
// The deferred invoicing form, as its menu item will open it once the
// generation run is there (the item stays disabled until then).
void Apri_fatturazione_differita();

} // namespace vorn
