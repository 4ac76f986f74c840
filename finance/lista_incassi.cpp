#include "finance/lista_incassi.h"

#include "lib/archivi/archivi.h"
#include "lib/interfaccia/esporta_excel.h"
#include "lib/interfaccia/stampa_selezione.h"
#include "lib/stampa/modelli_report.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "selezioni/lista_selezione.h"

#include <QKeyEvent>
#include <QVBoxLayout>

namespace vorn {

Lista_incassi::Lista_incassi(QWidget *owner, const Impostazioni &impostazioni, Impostazioni_incassi incassi)
    : Form_selezione(owner, impostazioni), m_stampa(std::make_unique<report::Report>()),
      m_ditta(std::make_unique<Tabella>(QStringLiteral("DITTA"))), m_incassi(std::move(incassi))
{
}

Lista_incassi::~Lista_incassi() = default;

Lista_selezione &Lista_incassi::Lista()
{
    return *m_lista;
}

void Lista_incassi::Date_incasso(const QString &da, const QString &a)
{
    ME_DATAINI = Data("ME_DATAINI");
    Riga(da, {ME_DATAINI});
    ME_DATAFIN = Data("ME_DATAFIN");
    Riga(a, {ME_DATAFIN});
}

void Lista_incassi::Pulsante_modello_incassi()
{
    JvImageSquare1 = Pulsante_modello(dxTS_DATI, "JvImageSquare1", QStringLiteral("Modifica il modello di stampa"));
    Riga(QStringLiteral("Modello di stampa"), {JvImageSquare1});
    QObject::connect(JvImageSquare1, &QToolButton::clicked, this, [this] { JvImageSquare1Click(); });
}

void Lista_incassi::Comandi_incassi(const QString &stampa)
{
    TB_LISTA = Comando("TB_LISTA", stampa, stampa.trimmed());
    TB_EXCEL =
        Comando("TB_EXCEL", QStringLiteral(" Esporta i dati iin Excel"), QStringLiteral("Esporta i dati in Excel"));
}

QVBoxLayout *Lista_incassi::Pagina_incassi()
{
    QObject::connect(TB_LISTA, &QToolButton::clicked, this, [this] { TB_LISTAClick(); });
    QObject::connect(TB_EXCEL, &QToolButton::clicked, this, [this] { TB_EXCELClick(); });
    QVBoxLayout *pagina = Pagina("dxTS_LISTA", QStringLiteral("Lista"));
    dxTS_LISTA = pagina->parentWidget();
    return pagina;
}

void Lista_incassi::Imposta_lista(std::unique_ptr<Lista_selezione> lista, QVBoxLayout *pagina)
{
    m_lista = std::move(lista);
    pagina->addWidget(m_lista->griglia);
    m_lista->griglia->onKeyDown = [this](QKeyEvent *e) {
        if (e->key() == Qt::Key_F4) {
            Azzera_variabili();
            return true;
        }
        return false;
    };
}

void Lista_incassi::Carica_modello()
{
    const QString file = File_modello_stampa(m_incassi.modello, false);
    if (!file.isEmpty() && m_stampa->loadFromFile(file))
        m_stampa->templateFileName = file;
    else
        m_stampa->loadFromXml(m_incassi.interno());
}

void Lista_incassi::JvImageSquare1Click()
{
    auto righe = m_lista->Pipeline(QStringLiteral("PP_STAMPA"));
    Disegna_lista(*m_stampa, righe.get(), *m_ditta);
    Azzera_variabili();
}

void Lista_incassi::TB_EXCELClick()
{
    if (Risultato())
        Esporta_griglia_excel(m_incassi.excel, *m_lista->griglia, SB_INFO);
}

} // namespace vorn
