#include "masterdata/regole/u_segeslav.h"

#include "lib/anagrafiche/lavagna.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/registrazione.h"
#include "lib/interfaccia/blocchi.h"
#include "lib/interfaccia/esporta_excel.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/liste.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"
#include "platform/ui/services.h"
#include "platform/ui/work_grid.h"

#include <QApplication>
#include <QColor>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>

namespace vorn {

TFM_SEGESLAV *FM_SEGESLAV = nullptr;

namespace {

Descrizione_scheda Descrizione_lavagne()
{
    Descrizione_scheda d;
    d.senza_nome = QStringLiteral("ATTENZIONE ! Inserire la descrizione");
    d.nome_form = QStringLiteral("FM_SEGESLAV");
    d.titolo = QStringLiteral(" Gestione Lavagne");
    d.tabella = QStringLiteral("LAVAGNA");
    d.altre_tabelle = {QStringLiteral("ARTICOLI"), QStringLiteral("LAVADET")};
    d.opzioni = QStringLiteral("KMST");
    d.larghezza_codice = 5;
    d.spazi_iniziali = false;
    d.campo_descrizione = QStringLiteral("DESCRIZION");
    d.bloccato = QStringLiteral(" Codice bloccato da altro utente");
    d.vuoto = QStringLiteral("Attenzione ! Archivio vuoto.");
    d.duplicato = QStringLiteral("ATTENZIONE ! Codice già presente in archivio. Codice non confermato");
    d.elimina = QStringLiteral("ATTENZIONE ! Eliminazione Codice Lavagna e relativi dettagli. Confermi ?");
    d.titolo_elimina = QStringLiteral(" Lavagne ");
    d.titolo_lista = QStringLiteral("Lavagna");
    d.lista = {{QStringLiteral("CODICE"), QStringLiteral("Codice"), 100, 1, QStringLiteral("UPPER(\"°\")")},
               {QStringLiteral("DESCRIZION"), QStringLiteral("Descrizione"), 550, 0, {}}};
    return d;
}

ui::GridColumn Colonna(const char *campo, const char *titolo, int larghezza, const QString &picture = {},
                       bool strip = true, int banda = 0)
{
    ui::GridColumn c;
    c.band = banda;
    c.name = QStringLiteral("DBG_LAV") + QString::fromLatin1(campo);
    c.field = QString::fromLatin1(campo);
    c.caption = QString::fromLatin1(titolo);
    c.width = larghezza;
    c.readOnly = true;
    if (!picture.isEmpty())
        c.getText = [picture, strip](const QVariant &v) {
            return Formatta_picture(v.toDouble(), {.picture = picture, .decimali = 4, .strip = strip});
        };
    return c;
}

} // namespace

TFM_SEGESLAV::TFM_SEGESLAV(QWidget *owner)
    : TFM_ANAGRAFICA(owner, Descrizione_lavagne()), m_lav(std::make_shared<Tabella>(QStringLiteral("_LAVGES")))
{
    QLineEdit *codice = Testo(QStringLiteral("CODICE"), 5, true);
    QLineEdit *desc = Testo(QStringLiteral("DESCRIZION"), 80);
    Imposta_codice(codice, desc);
    BTR_CODICE->setToolTip(QStringLiteral("Ricerca il Codice"));
    TB_CONF->setToolTip(QStringLiteral("F10 - Conferma i dati della lavagna"));
    TB_DEL->setToolTip(QStringLiteral("F3 - Elimina la lavagna"));
    Riga(QStringLiteral("Codice"), {codice, BTR_CODICE});
    Riga(QStringLiteral("Descrizione"), {desc});
    DBG_LAV = new ui::WorkGrid(this, QStringLiteral("DBG_LAV"));
    DBG_LAV->markField = QStringLiteral("SELEZIONA");
    DBG_LAV->markedRowColor = QColor(227, 240, 227);
    DBG_LAV->currentRowColor = QColor::fromRgb(ui::kColorMoneyGreen);
    DBG_LAV->removable = false;
    DBG_LAV->setColumns({Colonna("TIPO", "T", 20), Colonna("ARTICOLO", "codice", 120),
                         Colonna("DESC", "descrizione", 300), Colonna("NOTE", "note", 120), Colonna("UM", "um", 30),
                         Colonna("IVA", "iva", 40), Colonna("QTA", "qtà", 80, QStringLiteral("@ZE 999.999.999,999")),
                         Colonna("PREZZO", "prezzo", 90, QStringLiteral("@ZE 999.999.999,9999")),
                         Colonna("IMPORTO", "Importo", 90, QStringLiteral("@ZE 999.999.999,99"), false),
                         Colonna("SCONTO1", "1", 40, QStringLiteral("@ZE 99,99"), true, 1),
                         Colonna("SCONTO2", "2", 40, QStringLiteral("@ZE 99,99"), true, 1),
                         Colonna("SCONTO3", "listino", 40, QStringLiteral("@ZE 99,99"), true, 1)});
    // The three discounts under one heading.
    DBG_LAV->setBands({{}, {QStringLiteral("% Sconti")}});
    DBG_LAV->onKeyDown = [this](QKeyEvent *e) {
        const Qt::KeyboardModifiers m = e->modifiers() & ~Qt::KeypadModifier;
        if ((m == Qt::ControlModifier && e->key() == Qt::Key_S) ||
            (m == Qt::NoModifier && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter))) {
            Seleziona_riga();
            return true;
        }
        if (m == Qt::ControlModifier && e->key() == Qt::Key_T) {
            Seleziona_tutte();
            return true;
        }
        if (m == Qt::ControlModifier && e->key() == Qt::Key_D) {
            Elimina_selezionate();
            return true;
        }
        if (m == Qt::ControlModifier && e->key() == Qt::Key_X) {
            Esporta_griglia_excel_semplice(*DBG_LAV, SB_INFO);
            return true;
        }
        // Delete does not toggle anything here: lines go only with Ctrl+D.
        return e->key() == Qt::Key_Delete;
    };
    QObject::connect(DBG_LAV, &QAbstractItemView::clicked, this, [this] { Seleziona_riga(); });
    // The pop-up menu's items send the grid the keys of the same commands.
    MENU_LAV = new QMenu(this);
    MENU_LAV->setObjectName(QStringLiteral("MENU_LAV"));
    const struct
    {
        const char *nome, *testo;
        int tasto;
    } voci[] = {{"MENU_SELEZIONA", "CTRL+S - Seleziona riga", Qt::Key_S},
                {"MENU_TUTTE", "CTRL+T - Seleziona/Diseleziona tutte le righe", Qt::Key_T},
                {"MENU_ELIMINA", "CTRL+D - Elimina le righe selezionate", Qt::Key_D},
                {"MENU_EXCEL", "CTRL+X - Esporta le righe selezionate in foglio Excel", Qt::Key_X},
                {"MENU_ANNULLA", "ESC - Annulla", 0}};
    for (const auto &v : voci) {
        QAction *a = MENU_LAV->addAction(QString::fromUtf8(v.testo));
        a->setObjectName(QString::fromLatin1(v.nome));
        const int tasto = v.tasto;
        if (tasto != 0)
            QObject::connect(a, &QAction::triggered, this, [this, tasto] {
                QKeyEvent e(QEvent::KeyPress, tasto, Qt::ControlModifier);
                QApplication::sendEvent(DBG_LAV, &e);
            });
    }
    DBG_LAV->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(DBG_LAV, &QWidget::customContextMenuRequested, this,
                     [this](const QPoint &p) { MENU_LAV->popup(DBG_LAV->viewport()->mapToGlobal(p)); });
    Riga(QString(), {DBG_LAV});
    onClose([lav = m_lav] { lav->Close(); });
}

TFM_SEGESLAV::~TFM_SEGESLAV() = default;

bool TFM_SEGESLAV::formShow()
{
    Tabella *righe = nullptr;
    if (!TFM_ANAGRAFICA::formShow())
        return false;
    righe = Tabella_laterale(QStringLiteral("LAVADET"));
    if (!Crea_tabella_righe_lavagna(*m_lav, QStringLiteral("_LAVGES.DBF"), 30) ||
        !Apri_tabella(*m_lav, true, QStringLiteral("_LAVGES")))
        return false;
    (void)righe;
    DBG_LAV->attachTable(m_lav.get());
    Azzera_variabili();
    return true;
}

void TFM_SEGESLAV::Dopo_azzeramento()
{
    try {
        if (m_lav->IsOpen())
            m_lav->Zap();
        if (Tabella *r = Tabella_laterale(QStringLiteral("LAVADET")); r && r->IsOpen()) {
            r->Unlock(0);
            r->ClearScope();
            r->SetOrder(1);
        }
    } catch (const TableError &e) {
        Errore_tabella(*m_lav, e);
    }
    DBG_LAV->reload();
    DBG_LAV->setEnabled(false);
}

void TFM_SEGESLAV::Dopo_caricamento()
{
    Tabella &righe = *Tabella_laterale(QStringLiteral("LAVADET"));
    const QString chiave = Codice()->text().trimmed().toUpper().leftJustified(5, QLatin1Char(' '), true);
    try {
        m_lav->Zap();
        righe.Refresh();
        righe.SetOrder(1);
        righe.SetScope(chiave, chiave);
        righe.GoTop();
        while (!righe.Eof()) {
            m_lav->AppendBlank();
            Copia_record(*m_lav, righe);
            m_lav->Replace("PUNTA", R_LONG, double(righe.RecNo()));
            m_lav->Commit();
            righe.Skip(1);
        }
        righe.ClearScope();
    } catch (const TableError &e) {
        righe.ClearScope();
        Errore_tabella(righe, e);
    }
    DBG_LAV->reload();
    DBG_LAV->goToRow(0);
    DBG_LAV->setEnabled(Abilita_salvataggio);
}

void TFM_SEGESLAV::Seleziona_riga()
{
    const uint32_t r = DBG_LAV->currentRecNo();
    if (r == 0)
        return;
    try {
        m_lav->Go(r);
        m_lav->Replace("SELEZIONA", R_INTEGER, m_lav->GetInteger("SELEZIONA") == 1 ? 0.0 : 1.0);
        m_lav->Commit();
    } catch (const TableError &e) {
        Errore_tabella(*m_lav, e);
    }
    DBG_LAV->reload();
}

void TFM_SEGESLAV::Seleziona_tutte()
{
    try {
        m_lav->GoTop();
        if (m_lav->Eof())
            return;
        const double v = m_lav->GetInteger("SELEZIONA") == 1 ? 0.0 : 1.0;
        while (!m_lav->Eof()) {
            m_lav->Replace("SELEZIONA", R_INTEGER, v);
            m_lav->Commit();
            m_lav->Skip(1);
        }
    } catch (const TableError &e) {
        Errore_tabella(*m_lav, e);
    }
    DBG_LAV->reload();
}

bool TFM_SEGESLAV::Elimina_selezionate()
{
    if (DBG_LAV->rowCount() == 0 || !Abilita_salvataggio)
        return false;
    if (Chiedi_conferma(QStringLiteral("ATTENZIONE ! Eliminazione righe selezionate. Confermi ?"),
                        QStringLiteral(" Lavagne "),
                        ui::MB_YESNO | ui::MB_ICONQUESTION | ui::MB_DEFBUTTON2) != ui::IDYES)
        return false;
    Tabella &righe = *Tabella_laterale(QStringLiteral("LAVADET"));
    try {
        righe.Refresh();
        const uint32_t totale = righe.RecCount();
        m_lav->GoTop();
        while (!m_lav->Eof()) {
            if (m_lav->GetInteger("SELEZIONA") == 1) {
                const uint32_t p = uint32_t(std::max(0, m_lav->GetInteger("PUNTA")));
                if (p >= 1 && p <= totale) {
                    righe.Go(p);
                    if (!righe.IsDeleted() && righe.Rlock(p)) {
                        righe.Delete();
                        righe.Commit();
                        righe.Unlock(p);
                    }
                }
                // The row goes in any case: a line held by another
                // workstation shows again when the board is reloaded.
                m_lav->Delete();
                m_lav->Commit();
            }
            m_lav->Skip(1);
        }
    } catch (const TableError &e) {
        Errore_tabella(righe, e);
    }
    DBG_LAV->reload();
    DBG_LAV->goToRow(0);
    return true;
}

bool TFM_SEGESLAV::Eliminazione_ammessa()
{
    // Every line of the board goes with it: the lines table is held meanwhile.
    return Blocca_tabella(*Tabella_laterale(QStringLiteral("LAVADET")));
}

bool TFM_SEGESLAV::Dopo_eliminazione()
{
    Tabella &righe = *Tabella_laterale(QStringLiteral("LAVADET"));
    const QString codice = Codice()->text().trimmed().toUpper();
    bool ok = true;
    try {
        righe.Refresh();
        righe.SetOrder(1);
        righe.SetSoftSeek(true);
        righe.Seek(codice.leftJustified(5, QLatin1Char(' '), true));
        righe.SetSoftSeek(false);
        while (!righe.Eof() && righe.GetTrimString("CODICE").toUpper() == codice) {
            if (Registrazione *reg = Registrazione_scheda())
                reg->Prima_di_modificare(righe);
            righe.Delete();
            righe.Commit();
            righe.Skip(1);
        }
    } catch (const TableError &e) {
        righe.SetSoftSeek(false);
        Errore_tabella(righe, e);
        ok = false;
    }
    return ok;
}

void TFM_SEGESLAV::Fine_scrittura()
{
    if (Tabella *r = Tabella_laterale(QStringLiteral("LAVADET")))
        r->Unlock(0);
}

} // namespace vorn
