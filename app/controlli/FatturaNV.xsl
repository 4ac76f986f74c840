<?xml version="1.0" encoding="UTF-8"?>
<!-- Readable view of an electronic invoice (FatturaPA 1.2), in Italian: the
     transmission data, both parties with their addresses and tax numbers,
     each document's general data, the transport documents and orders it
     names, its lines, the VAT summary, the totals and the payment with its
     due dates. Dates as dd/mm/yyyy, amounts with the decimal comma.
     Namespace-agnostic on purpose. FatturaNVP.xsl imports this sheet and
     sets "completo" to show also the line codes and discounts, the
     management data and the attachments. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="html" encoding="UTF-8" indent="yes"/>
  <xsl:decimal-format name="it" decimal-separator="," grouping-separator="."/>
  <xsl:param name="completo" select="0"/>

  <!-- 2025-03-31 -> 31/03/2025 -->
  <xsl:template name="data">
    <xsl:param name="d"/>
    <xsl:choose>
      <xsl:when test="string-length($d) &gt;= 10">
        <xsl:value-of select="concat(substring($d, 9, 2), '/', substring($d, 6, 2), '/', substring($d, 1, 4))"/>
      </xsl:when>
      <xsl:otherwise><xsl:value-of select="$d"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- 1234.5 -> 1.234,50; more decimals are kept (prices, quantities). -->
  <xsl:template name="importo">
    <xsl:param name="v"/>
    <xsl:param name="schema" select="'#.##0,00######'"/>
    <xsl:choose>
      <xsl:when test="normalize-space($v) = ''"/>
      <xsl:when test="string(number($v)) = 'NaN'"><xsl:value-of select="$v"/></xsl:when>
      <xsl:otherwise><xsl:value-of select="format-number(number($v), $schema, 'it')"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template name="tipo-documento">
    <xsl:param name="t"/>
    <xsl:choose>
      <xsl:when test="$t = 'TD01'">Fattura</xsl:when>
      <xsl:when test="$t = 'TD02'">Acconto/anticipo su fattura</xsl:when>
      <xsl:when test="$t = 'TD03'">Acconto/anticipo su parcella</xsl:when>
      <xsl:when test="$t = 'TD04'">Nota di credito</xsl:when>
      <xsl:when test="$t = 'TD05'">Nota di debito</xsl:when>
      <xsl:when test="$t = 'TD06'">Parcella</xsl:when>
      <xsl:when test="$t = 'TD16'">Integrazione fattura reverse charge interno</xsl:when>
      <xsl:when test="$t = 'TD17'">Integrazione/autofattura per acquisto servizi dall'estero</xsl:when>
      <xsl:when test="$t = 'TD18'">Integrazione per acquisto di beni intracomunitari</xsl:when>
      <xsl:when test="$t = 'TD19'">Integrazione/autofattura per acquisto di beni ex art.17 c.2 DPR 633/72</xsl:when>
      <xsl:when test="$t = 'TD20'">Autofattura per regolarizzazione e integrazione delle fatture</xsl:when>
      <xsl:when test="$t = 'TD21'">Autofattura per splafonamento</xsl:when>
      <xsl:when test="$t = 'TD22'">Estrazione beni da Deposito IVA</xsl:when>
      <xsl:when test="$t = 'TD23'">Estrazione beni da Deposito IVA con versamento dell'IVA</xsl:when>
      <xsl:when test="$t = 'TD24'">Fattura differita</xsl:when>
      <xsl:when test="$t = 'TD25'">Fattura differita (art.21 c.4 terzo periodo lett. b)</xsl:when>
      <xsl:when test="$t = 'TD26'">Cessione di beni ammortizzabili e passaggi interni</xsl:when>
      <xsl:when test="$t = 'TD27'">Fattura per autoconsumo o cessioni gratuite senza rivalsa</xsl:when>
      <xsl:when test="$t = 'TD28'">Acquisti da San Marino con IVA</xsl:when>
      <xsl:otherwise>Documento</xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template name="modalita">
    <xsl:param name="m"/>
    <xsl:choose>
      <xsl:when test="$m = 'MP01'">Contanti</xsl:when>
      <xsl:when test="$m = 'MP02'">Assegno</xsl:when>
      <xsl:when test="$m = 'MP03'">Assegno circolare</xsl:when>
      <xsl:when test="$m = 'MP04'">Contanti presso Tesoreria</xsl:when>
      <xsl:when test="$m = 'MP05'">Bonifico</xsl:when>
      <xsl:when test="$m = 'MP06'">Vaglia cambiario</xsl:when>
      <xsl:when test="$m = 'MP07'">Bollettino bancario</xsl:when>
      <xsl:when test="$m = 'MP08'">Carta di pagamento</xsl:when>
      <xsl:when test="$m = 'MP09'">RID</xsl:when>
      <xsl:when test="$m = 'MP10'">RID utenze</xsl:when>
      <xsl:when test="$m = 'MP11'">RID veloce</xsl:when>
      <xsl:when test="$m = 'MP12'">RIBA</xsl:when>
      <xsl:when test="$m = 'MP13'">MAV</xsl:when>
      <xsl:when test="$m = 'MP14'">Quietanza erario</xsl:when>
      <xsl:when test="$m = 'MP15'">Giroconto su conti di contabilità speciale</xsl:when>
      <xsl:when test="$m = 'MP16'">Domiciliazione bancaria</xsl:when>
      <xsl:when test="$m = 'MP17'">Domiciliazione postale</xsl:when>
      <xsl:when test="$m = 'MP18'">Bollettino di c/c postale</xsl:when>
      <xsl:when test="$m = 'MP19'">SEPA Direct Debit</xsl:when>
      <xsl:when test="$m = 'MP20'">SEPA Direct Debit CORE</xsl:when>
      <xsl:when test="$m = 'MP21'">SEPA Direct Debit B2B</xsl:when>
      <xsl:when test="$m = 'MP22'">Trattenuta su somme già riscosse</xsl:when>
      <xsl:when test="$m = 'MP23'">PagoPA</xsl:when>
      <xsl:otherwise><xsl:value-of select="$m"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template name="condizioni">
    <xsl:param name="c"/>
    <xsl:choose>
      <xsl:when test="$c = 'TP01'">Pagamento a rate</xsl:when>
      <xsl:when test="$c = 'TP02'">Pagamento completo</xsl:when>
      <xsl:when test="$c = 'TP03'">Anticipo</xsl:when>
      <xsl:otherwise><xsl:value-of select="$c"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template name="esigibilita">
    <xsl:param name="e"/>
    <xsl:choose>
      <xsl:when test="$e = 'I'">Immediata</xsl:when>
      <xsl:when test="$e = 'D'">Differita</xsl:when>
      <xsl:when test="$e = 'S'">Scissione dei pagamenti</xsl:when>
      <xsl:otherwise><xsl:value-of select="$e"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- IVA % of a line or summary: the rate, or the nature when zero. -->
  <xsl:template name="aliquota">
    <xsl:param name="nodo"/>
    <xsl:choose>
      <xsl:when test="normalize-space($nodo/*[local-name()='Natura']) != ''">
        <xsl:value-of select="$nodo/*[local-name()='Natura']"/>
      </xsl:when>
      <xsl:otherwise>
        <xsl:call-template name="importo">
          <xsl:with-param name="v" select="$nodo/*[local-name()='AliquotaIVA']"/>
          <xsl:with-param name="schema" select="'#.##0,00'"/>
        </xsl:call-template>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- A party: name, address, tax numbers and contacts. -->
  <xsl:template name="soggetto">
    <xsl:param name="s"/>
    <xsl:param name="titolo"/>
    <xsl:variable name="dati" select="$s/*[local-name()='DatiAnagrafici']"/>
    <xsl:variable name="ana" select="$dati/*[local-name()='Anagrafica']"/>
    <td class="soggetto" valign="top">
      <h3><xsl:value-of select="$titolo"/></h3>
      <p class="nome"><b>
        <xsl:choose>
          <xsl:when test="normalize-space($ana/*[local-name()='Denominazione']) != ''">
            <xsl:value-of select="$ana/*[local-name()='Denominazione']"/>
          </xsl:when>
          <xsl:otherwise>
            <xsl:value-of select="concat($ana/*[local-name()='Titolo'], ' ', $ana/*[local-name()='Nome'], ' ', $ana/*[local-name()='Cognome'])"/>
          </xsl:otherwise>
        </xsl:choose>
      </b></p>
      <xsl:for-each select="$s/*[local-name()='Sede']">
        <p>
          <xsl:value-of select="*[local-name()='Indirizzo']"/>
          <xsl:if test="normalize-space(*[local-name()='NumeroCivico']) != ''">
            <xsl:value-of select="concat(', ', *[local-name()='NumeroCivico'])"/>
          </xsl:if>
          <br/>
          <xsl:value-of select="concat(*[local-name()='CAP'], ' ', *[local-name()='Comune'])"/>
          <xsl:if test="normalize-space(*[local-name()='Provincia']) != ''">
            <xsl:value-of select="concat(' (', *[local-name()='Provincia'], ')')"/>
          </xsl:if>
          <xsl:if test="normalize-space(*[local-name()='Nazione']) != '' and *[local-name()='Nazione'] != 'IT'">
            <xsl:value-of select="concat(' - ', *[local-name()='Nazione'])"/>
          </xsl:if>
        </p>
      </xsl:for-each>
      <xsl:for-each select="$dati/*[local-name()='IdFiscaleIVA']">
        <p>Partita IVA: <xsl:value-of select="concat(*[local-name()='IdPaese'], *[local-name()='IdCodice'])"/></p>
      </xsl:for-each>
      <xsl:if test="normalize-space($dati/*[local-name()='CodiceFiscale']) != ''">
        <p>Codice fiscale: <xsl:value-of select="$dati/*[local-name()='CodiceFiscale']"/></p>
      </xsl:if>
      <xsl:if test="normalize-space($dati/*[local-name()='RegimeFiscale']) != ''">
        <p>Regime fiscale: <xsl:value-of select="$dati/*[local-name()='RegimeFiscale']"/></p>
      </xsl:if>
      <xsl:for-each select="$s/*[local-name()='IscrizioneREA']">
        <p>REA: <xsl:value-of select="concat(*[local-name()='Ufficio'], ' ', *[local-name()='NumeroREA'])"/>
          <xsl:if test="normalize-space(*[local-name()='CapitaleSociale']) != ''">
            <xsl:text> - Capitale sociale: </xsl:text>
            <xsl:call-template name="importo">
              <xsl:with-param name="v" select="*[local-name()='CapitaleSociale']"/>
              <xsl:with-param name="schema" select="'#.##0,00'"/>
            </xsl:call-template>
          </xsl:if>
        </p>
      </xsl:for-each>
      <xsl:for-each select="$s/*[local-name()='Contatti']">
        <p>
          <xsl:if test="normalize-space(*[local-name()='Telefono']) != ''">Tel. <xsl:value-of select="*[local-name()='Telefono']"/></xsl:if>
          <xsl:if test="normalize-space(*[local-name()='Telefono']) != '' and normalize-space(*[local-name()='Email']) != ''"> - </xsl:if>
          <xsl:if test="normalize-space(*[local-name()='Email']) != ''">E-mail <xsl:value-of select="*[local-name()='Email']"/></xsl:if>
        </p>
      </xsl:for-each>
    </td>
  </xsl:template>

  <xsl:template match="/">
    <html>
      <head>
        <meta http-equiv="Content-Type" content="text/html; charset=UTF-8"/>
        <title>Fattura elettronica</title>
        <style type="text/css">
          body { font-family: sans-serif; font-size: 10pt; }
          table.dati { border-collapse: collapse; width: 100%; margin-bottom: 8px; }
          table.dati th { background: #e8e8e8; text-align: left; padding: 3px; border: 1px solid #999; }
          table.dati td { padding: 3px; border: 1px solid #ccc; }
          td.num, th.num { text-align: right; }
          td.soggetto { width: 50%; padding-right: 12px; }
          h3 { margin: 4px 0; }
          p { margin: 2px 0; }
        </style>
      </head>
      <body>
        <xsl:for-each select="//*[local-name()='FatturaElettronicaHeader']">
          <xsl:variable name="tr" select="*[local-name()='DatiTrasmissione']"/>
          <p>Trasmissione n. <xsl:value-of select="$tr/*[local-name()='ProgressivoInvio']"/>
            <xsl:text> - formato </xsl:text><xsl:value-of select="$tr/*[local-name()='FormatoTrasmissione']"/>
            <xsl:if test="normalize-space($tr/*[local-name()='CodiceDestinatario']) != ''">
              <xsl:text> - Codice destinatario </xsl:text><xsl:value-of select="$tr/*[local-name()='CodiceDestinatario']"/>
            </xsl:if>
            <xsl:if test="normalize-space($tr/*[local-name()='PECDestinatario']) != ''">
              <xsl:text> - PEC destinatario </xsl:text><xsl:value-of select="$tr/*[local-name()='PECDestinatario']"/>
            </xsl:if>
          </p>
          <table width="100%"><tr>
            <xsl:call-template name="soggetto">
              <xsl:with-param name="s" select="*[local-name()='CedentePrestatore']"/>
              <xsl:with-param name="titolo" select="'Cedente / prestatore'"/>
            </xsl:call-template>
            <xsl:call-template name="soggetto">
              <xsl:with-param name="s" select="*[local-name()='CessionarioCommittente']"/>
              <xsl:with-param name="titolo" select="'Cessionario / committente'"/>
            </xsl:call-template>
          </tr></table>
          <xsl:if test="$completo = 1 and *[local-name()='RappresentanteFiscale']">
            <table width="100%"><tr>
              <xsl:call-template name="soggetto">
                <xsl:with-param name="s" select="*[local-name()='RappresentanteFiscale']"/>
                <xsl:with-param name="titolo" select="'Rappresentante fiscale'"/>
              </xsl:call-template>
            </tr></table>
          </xsl:if>
        </xsl:for-each>
        <xsl:for-each select="//*[local-name()='FatturaElettronicaBody']">
          <xsl:apply-templates select="." mode="corpo"/>
        </xsl:for-each>
      </body>
    </html>
  </xsl:template>

  <xsl:template match="*" mode="corpo">
    <xsl:variable name="gen" select="*[local-name()='DatiGenerali']"/>
    <xsl:variable name="doc" select="$gen/*[local-name()='DatiGeneraliDocumento']"/>
    <hr/>
    <h2>
      <xsl:call-template name="tipo-documento">
        <xsl:with-param name="t" select="$doc/*[local-name()='TipoDocumento']"/>
      </xsl:call-template>
      <xsl:text> n. </xsl:text><xsl:value-of select="$doc/*[local-name()='Numero']"/>
      <xsl:text> del </xsl:text>
      <xsl:call-template name="data"><xsl:with-param name="d" select="$doc/*[local-name()='Data']"/></xsl:call-template>
    </h2>
    <p>Tipo documento <xsl:value-of select="$doc/*[local-name()='TipoDocumento']"/> - Divisa <xsl:value-of select="$doc/*[local-name()='Divisa']"/></p>
    <xsl:for-each select="$doc/*[local-name()='Causale']">
      <p>Causale: <xsl:value-of select="."/></p>
    </xsl:for-each>

    <!-- Orders, contracts, agreements and transport documents referred to. -->
    <xsl:for-each select="$gen/*[local-name()='DatiOrdineAcquisto' or local-name()='DatiContratto' or local-name()='DatiConvenzione' or local-name()='DatiRicezione' or local-name()='DatiFattureCollegate']">
      <p>
        <xsl:choose>
          <xsl:when test="local-name() = 'DatiOrdineAcquisto'">Ordine di acquisto</xsl:when>
          <xsl:when test="local-name() = 'DatiContratto'">Contratto</xsl:when>
          <xsl:when test="local-name() = 'DatiConvenzione'">Convenzione</xsl:when>
          <xsl:when test="local-name() = 'DatiRicezione'">Ricezione</xsl:when>
          <xsl:otherwise>Fattura collegata</xsl:otherwise>
        </xsl:choose>
        <xsl:text> n. </xsl:text><xsl:value-of select="*[local-name()='IdDocumento']"/>
        <xsl:if test="normalize-space(*[local-name()='Data']) != ''">
          <xsl:text> del </xsl:text>
          <xsl:call-template name="data"><xsl:with-param name="d" select="*[local-name()='Data']"/></xsl:call-template>
        </xsl:if>
        <xsl:if test="normalize-space(*[local-name()='CodiceCUP']) != ''"> - CUP <xsl:value-of select="*[local-name()='CodiceCUP']"/></xsl:if>
        <xsl:if test="normalize-space(*[local-name()='CodiceCIG']) != ''"> - CIG <xsl:value-of select="*[local-name()='CodiceCIG']"/></xsl:if>
      </p>
    </xsl:for-each>
    <xsl:if test="$gen/*[local-name()='DatiDDT']">
      <h3>Documenti di trasporto</h3>
      <table class="dati">
        <tr><th>Numero DDT</th><th>Data DDT</th><th>Linee</th></tr>
        <xsl:for-each select="$gen/*[local-name()='DatiDDT']">
          <tr>
            <td><xsl:value-of select="*[local-name()='NumeroDDT']"/></td>
            <td><xsl:call-template name="data"><xsl:with-param name="d" select="*[local-name()='DataDDT']"/></xsl:call-template></td>
            <td>
              <xsl:for-each select="*[local-name()='RiferimentoNumeroLinea']">
                <xsl:if test="position() &gt; 1">, </xsl:if><xsl:value-of select="."/>
              </xsl:for-each>
            </td>
          </tr>
        </xsl:for-each>
      </table>
    </xsl:if>
    <xsl:for-each select="$gen/*[local-name()='DatiTrasporto']">
      <p>Trasporto:
        <xsl:if test="normalize-space(*[local-name()='CausaleTrasporto']) != ''"> causale <xsl:value-of select="*[local-name()='CausaleTrasporto']"/></xsl:if>
        <xsl:if test="normalize-space(*[local-name()='NumeroColli']) != ''"> - colli <xsl:value-of select="*[local-name()='NumeroColli']"/></xsl:if>
        <xsl:if test="normalize-space(*[local-name()='Descrizione']) != ''"> - aspetto <xsl:value-of select="*[local-name()='Descrizione']"/></xsl:if>
        <xsl:if test="normalize-space(*[local-name()='DataOraConsegna']) != ''">
          <xsl:text> - consegna </xsl:text>
          <xsl:call-template name="data"><xsl:with-param name="d" select="*[local-name()='DataOraConsegna']"/></xsl:call-template>
        </xsl:if>
      </p>
    </xsl:for-each>

    <!-- Lines. -->
    <h3>Dettaglio linee</h3>
    <table class="dati">
      <tr>
        <th class="num">Nr.</th>
        <xsl:if test="$completo = 1"><th>Codice</th></xsl:if>
        <th>Descrizione</th>
        <th class="num">Quantità</th>
        <th>U.M.</th>
        <th class="num">Prezzo unitario</th>
        <xsl:if test="$completo = 1"><th class="num">Sconto/magg.</th></xsl:if>
        <th class="num">Importo</th>
        <th class="num">IVA %</th>
      </tr>
      <xsl:for-each select=".//*[local-name()='DettaglioLinee']">
        <tr>
          <td class="num"><xsl:value-of select="*[local-name()='NumeroLinea']"/></td>
          <xsl:if test="$completo = 1">
            <td>
              <xsl:for-each select="*[local-name()='CodiceArticolo']">
                <xsl:if test="position() &gt; 1"><br/></xsl:if>
                <xsl:value-of select="concat(*[local-name()='CodiceTipo'], ' ', *[local-name()='CodiceValore'])"/>
              </xsl:for-each>
            </td>
          </xsl:if>
          <td><xsl:value-of select="*[local-name()='Descrizione']"/></td>
          <td class="num">
            <xsl:call-template name="importo">
              <xsl:with-param name="v" select="*[local-name()='Quantita']"/>
              <xsl:with-param name="schema" select="'#.##0,00###'"/>
            </xsl:call-template>
          </td>
          <td><xsl:value-of select="*[local-name()='UnitaMisura']"/></td>
          <td class="num">
            <xsl:call-template name="importo"><xsl:with-param name="v" select="*[local-name()='PrezzoUnitario']"/></xsl:call-template>
          </td>
          <xsl:if test="$completo = 1">
            <td class="num">
              <xsl:for-each select="*[local-name()='ScontoMaggiorazione']">
                <xsl:if test="position() &gt; 1"><br/></xsl:if>
                <xsl:value-of select="concat(*[local-name()='Tipo'], ' ')"/>
                <xsl:choose>
                  <xsl:when test="normalize-space(*[local-name()='Percentuale']) != ''">
                    <xsl:call-template name="importo">
                      <xsl:with-param name="v" select="*[local-name()='Percentuale']"/>
                      <xsl:with-param name="schema" select="'#.##0,00'"/>
                    </xsl:call-template>
                    <xsl:text> %</xsl:text>
                  </xsl:when>
                  <xsl:otherwise>
                    <xsl:call-template name="importo"><xsl:with-param name="v" select="*[local-name()='Importo']"/></xsl:call-template>
                  </xsl:otherwise>
                </xsl:choose>
              </xsl:for-each>
            </td>
          </xsl:if>
          <td class="num">
            <xsl:call-template name="importo">
              <xsl:with-param name="v" select="*[local-name()='PrezzoTotale']"/>
              <xsl:with-param name="schema" select="'#.##0,00'"/>
            </xsl:call-template>
          </td>
          <td class="num"><xsl:call-template name="aliquota"><xsl:with-param name="nodo" select="."/></xsl:call-template></td>
        </tr>
        <xsl:if test="$completo = 1">
          <xsl:for-each select="*[local-name()='AltriDatiGestionali']">
            <tr>
              <td/>
              <td colspan="8">
                <xsl:value-of select="*[local-name()='TipoDato']"/>
                <xsl:if test="normalize-space(*[local-name()='RiferimentoTesto']) != ''">: <xsl:value-of select="*[local-name()='RiferimentoTesto']"/></xsl:if>
                <xsl:if test="normalize-space(*[local-name()='RiferimentoNumero']) != ''">
                  <xsl:text> </xsl:text>
                  <xsl:call-template name="importo"><xsl:with-param name="v" select="*[local-name()='RiferimentoNumero']"/></xsl:call-template>
                </xsl:if>
              </td>
            </tr>
          </xsl:for-each>
        </xsl:if>
      </xsl:for-each>
    </table>

    <!-- VAT summary. -->
    <h3>Riepilogo IVA</h3>
    <table class="dati">
      <tr>
        <th class="num">Aliquota IVA / Natura</th>
        <th class="num">Spese accessorie</th>
        <th class="num">Imponibile</th>
        <th class="num">Imposta</th>
        <th>Esigibilità</th>
        <th>Riferimento normativo</th>
      </tr>
      <xsl:for-each select=".//*[local-name()='DatiRiepilogo']">
        <tr>
          <td class="num"><xsl:call-template name="aliquota"><xsl:with-param name="nodo" select="."/></xsl:call-template></td>
          <td class="num">
            <xsl:call-template name="importo">
              <xsl:with-param name="v" select="*[local-name()='SpeseAccessorie']"/>
              <xsl:with-param name="schema" select="'#.##0,00'"/>
            </xsl:call-template>
          </td>
          <td class="num">
            <xsl:call-template name="importo">
              <xsl:with-param name="v" select="*[local-name()='ImponibileImporto']"/>
              <xsl:with-param name="schema" select="'#.##0,00'"/>
            </xsl:call-template>
          </td>
          <td class="num">
            <xsl:call-template name="importo">
              <xsl:with-param name="v" select="*[local-name()='Imposta']"/>
              <xsl:with-param name="schema" select="'#.##0,00'"/>
            </xsl:call-template>
          </td>
          <td>
            <xsl:call-template name="esigibilita"><xsl:with-param name="e" select="*[local-name()='EsigibilitaIVA']"/></xsl:call-template>
          </td>
          <td><xsl:value-of select="*[local-name()='RiferimentoNormativo']"/></td>
        </tr>
      </xsl:for-each>
    </table>

    <!-- Totals. -->
    <table class="dati">
      <xsl:for-each select="$doc/*[local-name()='DatiRitenuta']">
        <tr><td>Ritenuta <xsl:value-of select="*[local-name()='TipoRitenuta']"/>
          (<xsl:call-template name="importo">
            <xsl:with-param name="v" select="*[local-name()='AliquotaRitenuta']"/>
            <xsl:with-param name="schema" select="'#.##0,00'"/>
          </xsl:call-template> %)</td>
          <td class="num">
            <xsl:call-template name="importo">
              <xsl:with-param name="v" select="*[local-name()='ImportoRitenuta']"/>
              <xsl:with-param name="schema" select="'#.##0,00'"/>
            </xsl:call-template>
          </td></tr>
      </xsl:for-each>
      <xsl:for-each select="$doc/*[local-name()='DatiBollo']">
        <tr><td>Bollo virtuale</td>
          <td class="num">
            <xsl:call-template name="importo">
              <xsl:with-param name="v" select="*[local-name()='ImportoBollo']"/>
              <xsl:with-param name="schema" select="'#.##0,00'"/>
            </xsl:call-template>
          </td></tr>
      </xsl:for-each>
      <xsl:for-each select="$doc/*[local-name()='ScontoMaggiorazione']">
        <tr><td>Sconto/maggiorazione <xsl:value-of select="*[local-name()='Tipo']"/></td>
          <td class="num">
            <xsl:call-template name="importo">
              <xsl:with-param name="v" select="*[local-name()='Importo']"/>
              <xsl:with-param name="schema" select="'#.##0,00'"/>
            </xsl:call-template>
          </td></tr>
      </xsl:for-each>
      <tr><td><b>Totale documento</b></td>
        <td class="num"><b>
          <xsl:call-template name="importo">
            <xsl:with-param name="v" select="$doc/*[local-name()='ImportoTotaleDocumento']"/>
            <xsl:with-param name="schema" select="'#.##0,00'"/>
          </xsl:call-template>
        </b></td></tr>
    </table>

    <!-- Payment and its due dates. -->
    <xsl:for-each select="*[local-name()='DatiPagamento']">
      <h3>Pagamento:
        <xsl:call-template name="condizioni"><xsl:with-param name="c" select="*[local-name()='CondizioniPagamento']"/></xsl:call-template>
      </h3>
      <table class="dati">
        <tr>
          <th>Modalità</th>
          <th>Scadenza</th>
          <th class="num">Importo</th>
          <th>Istituto</th>
          <th>IBAN</th>
        </tr>
        <xsl:for-each select="*[local-name()='DettaglioPagamento']">
          <tr>
            <td>
              <xsl:call-template name="modalita"><xsl:with-param name="m" select="*[local-name()='ModalitaPagamento']"/></xsl:call-template>
              <xsl:value-of select="concat(' (', *[local-name()='ModalitaPagamento'], ')')"/>
            </td>
            <td><xsl:call-template name="data"><xsl:with-param name="d" select="*[local-name()='DataScadenzaPagamento']"/></xsl:call-template></td>
            <td class="num">
              <xsl:call-template name="importo">
                <xsl:with-param name="v" select="*[local-name()='ImportoPagamento']"/>
                <xsl:with-param name="schema" select="'#.##0,00'"/>
              </xsl:call-template>
            </td>
            <td><xsl:value-of select="*[local-name()='IstitutoFinanziario']"/></td>
            <td><xsl:value-of select="*[local-name()='IBAN']"/></td>
          </tr>
        </xsl:for-each>
      </table>
    </xsl:for-each>

    <xsl:if test="$completo = 1 and *[local-name()='Allegati']">
      <h3>Allegati</h3>
      <table class="dati">
        <tr><th>Nome</th><th>Formato</th><th>Descrizione</th></tr>
        <xsl:for-each select="*[local-name()='Allegati']">
          <tr>
            <td><xsl:value-of select="*[local-name()='NomeAttachment']"/></td>
            <td><xsl:value-of select="*[local-name()='FormatoAttachment']"/></td>
            <td><xsl:value-of select="*[local-name()='DescrizioneAttachment']"/></td>
          </tr>
        </xsl:for-each>
      </table>
    </xsl:if>
  </xsl:template>
</xsl:stylesheet>
