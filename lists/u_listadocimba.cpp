#include "lists/u_listadocimba.h"

#include "lib/archivi/archivi.h"
#include "lib/documenti/dialoghi_documenti.h"
#include "lib/interfaccia/messaggi.h"
#include "platform/table/table_error.h"
#include "platform/ui/browse_model.h"
#include "platform/ui/grid.h"
#include "platform/ui/long_operation.h"
#include "platform/ui/message_dialogs.h"
#include "platform/ui/services.h"
#include "platform/ui/table_cursor.h"

#include <QKeyEvent>
#include <QVBoxLayout>

namespace vorn {

TFM_LISTADOCIMBA *FM_LISTADOCIMBA = nullptr;

namespace {

// The movements table, with the customer's name as the field CLIENTE.
class CursoreMovimenti : public ui::TableCursor
{
public:
    CursoreMovimenti(Tabella &movimenti, Tabella *clienti) : TableCursor(movimenti), m_clienti(clienti) {}
    QVariant value(const QString &field) const override
    {
        if (field != QLatin1String("CLIENTE"))
            return TableCursor::value(field);
        if (!m_clienti || !m_clienti->IsOpen())
            return QString();
        Table &t = const_cast<CursoreMovimenti *>(this)->table();
        const QString chiave = QString::number(int(t.GetDouble("MMCC"))).rightJustified(4, QLatin1Char(' ')) +
                               QString::number(int(t.GetDouble("SSSS"))).rightJustified(4, QLatin1Char(' '));
        try {
            m_clienti->SetOrder(1);
            return m_clienti->Seek(chiave) ? m_clienti->GetTrimString("RAG_SOC") : QString();
        } catch (const TableError &e) {
            if (!e.is({TableError::Kind::Locked, TableError::Kind::Corrupt, TableError::Kind::Io}))
                Mostra_errore_tabella(e);
            return QString();
        }
    }

private:
    Tabella *m_clienti;
};

ui::GridColumn colonna(const char *campo, const char *titolo, int larghezza)
{
    ui::GridColumn c;
    c.field = QString::fromLatin1(campo);
    c.name = QStringLiteral("DBG_LISTA") + c.field;
    c.caption = QString::fromUtf8(titolo);
    c.width = larghezza;
    c.readOnly = true;
    return c;
}

} // namespace

struct TFM_LISTADOCIMBA::Stato
{
    std::unique_ptr<Tabella> clientiPropri;
    std::unique_ptr<CursoreMovimenti> cursore;
    ui::BrowseModel *modello = nullptr;
    QString filtroPrecedente;
    bool filtrato = false;
};

TFM_LISTADOCIMBA::TFM_LISTADOCIMBA(QWidget *parent) : QDialog(parent), m(std::make_unique<Stato>())
{
    setObjectName(QStringLiteral("TFM_LISTADOCIMBA"));
    setWindowTitle(QStringLiteral(" Imballi Movimenti"));
    auto *layout = new QVBoxLayout(this);
    DBG_LISTA = new ui::DataGrid(this, QStringLiteral("DBG_LISTA"));
    layout->addWidget(DBG_LISTA);
    resize(760, 460);
    DBG_LISTA->onKeyDown = [this](QKeyEvent *e) {
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            Scegli();
            return true;
        }
        if (e->key() == Qt::Key_Escape) {
            Esci();
            return true;
        }
        return false;
    };
    connect(DBG_LISTA, &QAbstractItemView::doubleClicked, this, [this] { Scegli(); });
}

TFM_LISTADOCIMBA::~TFM_LISTADOCIMBA()
{
    DBG_LISTA->setGridModel(nullptr);
}

void TFM_LISTADOCIMBA::Prepara()
{
    if (!Movimenti)
        return;
    Tabella *clienti = Clienti;
    if (!clienti) {
        m->clientiPropri = std::make_unique<Tabella>(QStringLiteral("CLIENTI"));
        if (Apri_tabella(*m->clientiPropri, false))
            clienti = m->clientiPropri.get();
    }
    if (!Filtro_aggiunto.trimmed().isEmpty()) {
        // The condition names the movements' fields as "A.FIELD".
        const QString condizione = QString(Filtro_aggiunto).remove(QStringLiteral("A."));
        m->filtroPrecedente = Movimenti->QueryText();
        QString errore;
        const QString filtro =
            m->filtroPrecedente.isEmpty()
                ? condizione
                : QStringLiteral("(") + m->filtroPrecedente + QStringLiteral(") AND (") + condizione + QLatin1Char(')');
        if (Movimenti->Query(filtro, &errore))
            m->filtrato = true;
        else
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nCondizione di filtro non valida : ") + condizione +
                             QStringLiteral("\n\n") + errore);
    }
    if (Record_iniziale > 0 && Record_iniziale <= Movimenti->RecCount())
        Movimenti->Go(Record_iniziale);
    m->cursore = std::make_unique<CursoreMovimenti>(*Movimenti, clienti);
    std::vector<ui::GridColumn> colonne{colonna("NUMERO", "Numero", 70),    colonna("DATA", "Data", 85),
                                        colonna("MMCC", "Mastro", 55),      colonna("SSSS", "Conto", 55),
                                        colonna("CLIENTE", "Cliente", 220), colonna("NUMDOC", "N. Doc.", 70),
                                        colonna("DATDOC", "Data Doc.", 85), colonna("CAUDOC", "Causale", 60)};
    colonne[0].tag = 1;
    colonne[0].seekKey = QStringLiteral("01+STR(VAL(\"°\"),6)");
    m->modello = new ui::BrowseModel(*m->cursore, std::move(colonne), this);
    DBG_LISTA->setGridModel(m->modello);
    DBG_LISTA->setSeekAsYouType(Filtri);
    const int riga = m->modello->reload();
    if (riga >= 0)
        DBG_LISTA->setCurrentIndex(m->modello->index(riga, 0));
}

void TFM_LISTADOCIMBA::Scegli()
{
    const QModelIndex i = DBG_LISTA->currentIndex();
    if (!m->modello || !i.isValid() || !m->modello->moveTo(i.row()))
        return;
    Record_scelto = Movimenti->RecNo();
    accept();
}

void TFM_LISTADOCIMBA::Esci()
{
    Record_scelto = 0;
    reject();
}

void TFM_LISTADOCIMBA::done(int r)
{
    // The caller's table stays on the row the list reached and gets its own
    // filter back.
    const QModelIndex i = DBG_LISTA->currentIndex();
    if (m->modello && i.isValid())
        m->modello->moveTo(i.row());
    if (m->filtrato && Movimenti) {
        const uint32_t rec = Movimenti->RecNo();
        DBG_LISTA->setGridModel(nullptr);
        Movimenti->Query(m->filtroPrecedente);
        m->filtrato = false;
        if (rec >= 1 && rec <= Movimenti->RecCount())
            Movimenti->Go(rec);
    }
    QDialog::done(r);
}

void Registra_lista_movimenti_imballi()
{
    Imposta_lista_movimenti_imballi([](const Lista_movimenti_imballi &l) -> unsigned {
        delete FM_LISTADOCIMBA;
        FM_LISTADOCIMBA = nullptr;
        {
            ui::BusyCursor cursore;
            FM_LISTADOCIMBA = new TFM_LISTADOCIMBA(ui::uiOptions().mainWindow);
            FM_LISTADOCIMBA->Movimenti = l.movimenti;
            FM_LISTADOCIMBA->Clienti = l.clienti;
            FM_LISTADOCIMBA->Record_iniziale = l.record_iniziale;
            FM_LISTADOCIMBA->Filtro_aggiunto = l.filtro_aggiunto;
            FM_LISTADOCIMBA->Filtri = l.filtri;
            FM_LISTADOCIMBA->Prepara();
            ui::prepareDialog(FM_LISTADOCIMBA, ui::uiOptions().setPosWin);
        }
        FM_LISTADOCIMBA->exec();
        const unsigned scelto = FM_LISTADOCIMBA->Record_scelto;
        delete FM_LISTADOCIMBA;
        FM_LISTADOCIMBA = nullptr;
        return scelto;
    });
}

} // namespace vorn
