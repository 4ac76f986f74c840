<?xml version="1.0" encoding="UTF-8"?>
<!-- Simple readable view of an electronic invoice (FatturaPA 1.2): parties,
     document data, lines and VAT summary. Namespace-agnostic on purpose. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="html" encoding="UTF-8"/>
  <xsl:template match="/">
    <html><head><title>Fattura elettronica</title></head><body>
      <xsl:for-each select="//*[local-name()='FatturaElettronicaHeader']">
        <h3>Cedente / prestatore</h3>
        <p><xsl:value-of select=".//*[local-name()='CedentePrestatore']//*[local-name()='Denominazione']"/>
           <xsl:text> - P.IVA </xsl:text>
           <xsl:value-of select=".//*[local-name()='CedentePrestatore']//*[local-name()='IdCodice']"/></p>
        <h3>Cessionario / committente</h3>
        <p><xsl:value-of select=".//*[local-name()='CessionarioCommittente']//*[local-name()='Denominazione']"/></p>
      </xsl:for-each>
      <xsl:for-each select="//*[local-name()='FatturaElettronicaBody']">
        <h2>Documento <xsl:value-of select=".//*[local-name()='DatiGeneraliDocumento']/*[local-name()='Numero']"/>
          del <xsl:value-of select=".//*[local-name()='DatiGeneraliDocumento']/*[local-name()='Data']"/></h2>
        <table border="1" cellspacing="0" cellpadding="3">
          <tr><th>Descrizione</th><th>Quantità</th><th>Prezzo</th><th>Importo</th><th>IVA %</th></tr>
          <xsl:for-each select=".//*[local-name()='DettaglioLinee']">
            <tr><td><xsl:value-of select="*[local-name()='Descrizione']"/></td>
                <td><xsl:value-of select="*[local-name()='Quantita']"/></td>
                <td><xsl:value-of select="*[local-name()='PrezzoUnitario']"/></td>
                <td><xsl:value-of select="*[local-name()='PrezzoTotale']"/></td>
                <td><xsl:value-of select="*[local-name()='AliquotaIVA']"/></td></tr>
          </xsl:for-each>
        </table>
        <p>Totale documento: <b><xsl:value-of select=".//*[local-name()='ImportoTotaleDocumento']"/></b></p>
      </xsl:for-each>
    </body></html>
  </xsl:template>
</xsl:stylesheet>
